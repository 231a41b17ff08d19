// vex_imageset: draws the image sets at build time.
//
//   vex_imageset FOLDER
//
// writes FOLDER/look (the program's set) and FOLDER/coded (the tests' set); see ImageSetWriter.h.
#include "tools/imageset/ImageSetWriter.h"

#include <iostream>

int main(int argc, char** argv)
{
    if (argc != 2)
    {
        std::cerr << "usage: vex_imageset FOLDER\n";
        return 2;
    }
    std::string error;
    if (!imageset::WriteSets(argv[1], error))
    {
        std::cerr << "vex_imageset: " << error << "\n";
        return 1;
    }
    return 0;
}
