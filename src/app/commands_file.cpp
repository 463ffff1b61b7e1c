// placeholder until the file commands land
#include "app/main_window.h"

namespace app {

void TForm1::SpeedButton7Click() {}
void TForm1::O2Click() {}
void TForm1::S1Click() {}
void TForm1::A1Click() {}
void TForm1::E1Click() { close(); }
void TForm1::OpenAtStartUp(const std::string&) {}
bool TForm1::CanClose() { return true; }

}  // namespace app
