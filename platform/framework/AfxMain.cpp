// The program's entry point: the framework's WinMain for the one application object.
#include "platform/framework/windows/WinApp.h"

int main(int argc, char** argv)
{
    return AfxWinMain(argc, argv);
}
