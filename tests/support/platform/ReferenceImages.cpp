/*
 * Finds the cases of a reference-image folder, runs one of them and makes test names from case
 * names. The registration template in the header calls ListReferenceCases first, and each
 * registered test later passes its case to CheckReferenceCase.
 */
#include "tests/support/platform/ReferenceImages.h"

#include <algorithm>
#include <cctype>

namespace fs = std::filesystem;

namespace vextest
{

std::vector<ReferenceCase> ListReferenceCases(const ReferenceFolder& folder)
{
    const fs::path root = fs::path(VEX_SOURCE_DIR) / folder.folder;
    std::vector<std::string> names = folder.names;
    if (!folder.inputExtension.empty())
    {
        // An input extension overrides any names the caller gave. It is compared exactly, dot and
        // letter case included.
        names.clear();
        // With the error code, a missing folder gives an empty list instead of an exception, and
        // registration turns that into a failing test.
        std::error_code error;
        for (const fs::directory_entry& entry : fs::directory_iterator(root, error))
            if (entry.is_regular_file() && entry.path().extension() == folder.inputExtension)
                names.push_back(entry.path().stem().string());
    }
    // Directory order is unspecified; sorting keeps the order of the tests stable.
    std::sort(names.begin(), names.end());
    std::vector<ReferenceCase> cases;
    for (const std::string& name : names)
    {
        ReferenceCase c;
        c.name = name;
        if (!folder.inputExtension.empty())
            c.input = root / (name + folder.inputExtension);
        c.reference = (fs::path(folder.folder) / (name + ".png")).string();
        cases.push_back(std::move(c));
    }
    return cases;
}

::testing::AssertionResult CheckReferenceCase(const ReferenceCase& c, const CompareOptions& options,
                                              const RenderCase& render)
{
    HBITMAP image = render(c);
    if (!image)
        return ::testing::AssertionFailure() << "case " << c.name << " drew nothing";
    ::testing::AssertionResult result = CompareWithReference(image, c.reference, options);
    // The bitmap belongs to this function once render returns it, so it is deleted whether or not
    // the comparison passed.
    DeleteObject(image);
    return result;
}

namespace detail
{

std::string CaseTestName(const std::string& name)
{
    std::string out = name;
    for (char& ch : out)
        if (!std::isalnum(static_cast<unsigned char>(ch)) && ch != '_')
            ch = '_';
    return out;
}

} // namespace detail

} // namespace vextest
