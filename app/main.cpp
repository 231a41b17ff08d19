// vexedit: the Vexbane Hollow Tide Editor.
#include <cstdio>
#include <cstring>

// Prints the usage text to standard output and returns 0 whatever the arguments; a first argument
// of --help or -h only leaves out the title line.
int main(int argc, char** argv)
{
    if (argc > 1 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0))
    {
        std::printf("usage: vexedit [-dedicated [-start]] [-cfg NAME] [-lscripts PATH] [-script LUA] [-scriptfile FILE]\n");
        return 0;
    }
    std::printf("Vexbane Hollow Tide Editor\n"
                "usage: vexedit [-dedicated [-start]] [-cfg NAME] [-lscripts PATH] [-script LUA] [-scriptfile FILE]\n");
    return 0;
}
