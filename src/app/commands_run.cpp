// placeholder until run control lands
#include "app/main_window.h"

namespace app {

void TForm1::SpeedButton8Click() {}
void TForm1::SpeedButton20Click() {}
void TForm1::SpeedButton29Click() {}
void TForm1::SpeedButton16Click() {}
void TForm1::Z3Click() {}

}  // namespace app
