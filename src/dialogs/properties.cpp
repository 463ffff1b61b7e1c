// placeholder until the Properties command lands
#include "dialogs/properties.h"

namespace dialogs {

void N14Click(scene::Workbench&, Forms&, platform::Canvas&, FormShell&) {}
void Image1DblClick(scene::Workbench&, Forms&, platform::Canvas&, FormShell&) {}

}  // namespace dialogs
