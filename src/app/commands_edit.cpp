// placeholder until the editor lands
#include "app/main_window.h"

namespace app {

void TForm1::Image1MouseDown(MouseButton, int, int) {}
void TForm1::Image1MouseMove(int, int) {}
void TForm1::Image1MouseUp(MouseButton, int, int) {}
void TForm1::Image1DblClick() {}
void TForm1::C2Click() {}
void TForm1::P1Click() {}
void TForm1::D2Click() {}
void TForm1::N1Click() {}
void TForm1::N14Click() {}

}  // namespace app
