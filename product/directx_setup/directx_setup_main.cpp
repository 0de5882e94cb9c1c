// The stand-in of the DirectX components' set-up: it installs nothing, and records that it ran under
// the product's commands key (value "d3dx943.exe", the text "Installed"), with a line in the product's
// log when the tools library lies beside it, so that whoever started it can see that it ran.
#include <windows.h>

#include "product/main_program/program_commands.h"

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
    product_program::AnswerCommand(u"Installed");
    return 0;
}
