// Images: sources by file, resource and command id, the green mask, loading again on a new Source,
// and sources that must load nothing without blocking (missing files, folders, devices, pipes).
#include "tests/toolkit/markup/MarkupCanvas.h"
#include "tests/toolkit/markup/MarkupElementTestSupport.h"

#include "toolkit/common/images/XTPImageManager.h"
#include "toolkit/common/images/XTPImageManagerIcon.h"
#include "toolkit/markup/shapes/XTPMarkupImage.h"
#include "toolkit/markup/core/XTPMarkupString.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

using namespace mktest;

namespace
{

// Ends in a slash so file names append directly; taken bare, it also serves below as a source that
// names a folder.
const std::string kImages = std::string(VEX_SOURCE_DIR) + "/tests/toolkit/markup/fixtures/images/";

// Tests use the raw pointers from Load without releasing them: the parsed roots stay in m_arrRoots
// until TearDown gives up their references.
class MarkupImages : public MarkupElementTest
{
protected:
    void TearDown() override
    {
        // Released before the base fixture is torn down, because the elements were parsed by its
        // m_pContext.
        for (CXTPMarkupUIElement* pRoot : m_arrRoots)
            pRoot->Release();
        MarkupElementTest::TearDown();
    }
    // Parses one Image element and lays it out in 100 x 100. A parse failure is recorded as a test
    // failure and gives null. The source goes into a single-quoted attribute, so it must not
    // contain that quote.
    CXTPMarkupImage* Load(const std::string& strSource)
    {
        CXTPMarkupUIElement* pRoot = m_pContext->Parse(("<Image Source='" + strSource + "'/>").c_str());
        EXPECT_NE(pRoot, nullptr) << m_pContext->GetLastParseError();
        if (!pRoot)
            return nullptr;
        // Stored before the cast, so a root of another type is released too.
        m_arrRoots.push_back(pRoot);
        Layout(pRoot, CSize(100, 100));
        return MarkupDynamicCast<CXTPMarkupImage>(pRoot);
    }

    std::vector<CXTPMarkupUIElement*> m_arrRoots;
};

// Indexed [y][x], top row first.
const COLORREF kPicture[3][4] = {{RGB(255, 0, 0), RGB(0, 0, 255), RGB(255, 255, 0), RGB(0, 0, 0)},
                                 {RGB(0, 0, 255), RGB(255, 255, 0), RGB(0, 0, 0), RGB(255, 0, 0)},
                                 {RGB(255, 255, 255), RGB(128, 0, 128), RGB(255, 255, 255), RGB(128, 0, 128)}};

void ExpectPicture(CXTPMarkupImage* pImage)
{
    ASSERT_NE(pImage->GetIcon(), nullptr);
    EXPECT_EQ(pImage->GetDesiredSize(), CSize(4, 3));
    // The background colour does not occur in kPicture, so a pixel left undrawn fails the
    // comparison.
    CCanvas canvas(4, 3, RGB(1, 2, 3));
    canvas.Draw(pImage);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 4; ++x)
            EXPECT_EQ(canvas.Pixel(x, y), kPicture[y][x]) << x << ", " << y;
}

} // namespace

TEST_F(MarkupImages, FilesResourcesAndCommandIdsGiveTheirPictures)
{
    ExpectPicture(Load("file://" + kImages + "picture.png"));
    ExpectPicture(Load("res://MARKUP_PICTURE"));
    CXTPMarkupImage* pIcon = Load("res://MARKUP_ICON");
    ASSERT_NE(pIcon->GetIcon(), nullptr);
    EXPECT_EQ(pIcon->GetDesiredSize(), CSize(4, 3));

    // A command id names the process-wide image manager's icon: contexts have none of their own.
    HBITMAP hBitmap = CXTPImageManagerIcon::LoadBitmapFromFile((kImages + "picture.png").c_str(), nullptr);
    // Nothing here removes this id from the shared manager, so the next test takes 43 as the
    // number without an icon.
    const UINT nCommand = 42;
    XTPImageManager()->SetMaskColor(CXTPMarkupImage::kMaskColor);
    // The bitmap is deleted right after this call, so the icon drawn later must not depend on it.
    ASSERT_TRUE(XTPImageManager()->SetIconsFromBitmap(hBitmap, &nCommand, 1, CSize(4, 3)));
    ::DeleteObject(hBitmap);
    CXTPMarkupImage* pCommand = Load("42");
    EXPECT_EQ(pCommand->GetImageManager(), XTPImageManager());
    ExpectPicture(pCommand);

    // Scaled to the element's size.
    pCommand->Arrange(CRect(0, 0, 8, 6));
    // The 4 x 3 picture is doubled: pixel (5, 3) comes from kPicture[1][2], black, and (1, 1) from
    // kPicture[0][0], red.
    CCanvas canvas(8, 6);
    canvas.Draw(pCommand);
    EXPECT_EQ(canvas.Pixel(5, 3), RGB(0, 0, 0));
    EXPECT_EQ(canvas.Pixel(1, 1), RGB(255, 0, 0));
}

TEST_F(MarkupImages, SourcesThatNameNothingLoadNothingAndNeverBlock)
{
    // mkdtemp writes the final name over the X's, so this must be a writable array.
    char szFolder[] = "/tmp/vexmarkupXXXXXX";
    ASSERT_NE(::mkdtemp(szFolder), nullptr);
    const std::string strPipe = std::string(szFolder) + "/pipe";
    // Opening a pipe for reading normally waits for a writer. None ever comes here, so a loader
    // that simply opened it would hang the test.
    ASSERT_EQ(::mkfifo(strPipe.c_str(), 0600), 0);
    // The first entry names a file that exists, so only its upper-case prefix makes it fail.
    // 99999999999 does not fit in 32 bits, and /dev/zero has no end to read to.
    const std::string arrSources[] = {
        "FILE://" + kImages + "picture.png",
        "0",
        "-5",
        "99999999999",
        "43",
        "abc",
        "file://" + kImages + "missing.png",
        "file://" + kImages,
        "file:///dev/zero",
        "file://" + strPipe,
        "file://",
        "res://NO_SUCH_PICTURE",
        "res://",
    };
    for (const std::string& strSource : arrSources)
    {
        // The markup itself is valid: an image must come back, only without an icon.
        CXTPMarkupImage* pImage = Load(strSource);
        ASSERT_NE(pImage, nullptr) << strSource;
        EXPECT_EQ(pImage->GetIcon(), nullptr) << strSource;
        EXPECT_EQ(pImage->GetDesiredSize(), CSize(0, 0)) << strSource;
        CCanvas canvas(4, 4);
        canvas.Draw(pImage);
        EXPECT_TRUE(canvas.IsFilled({0, 0, 4, 4}, RGB(255, 255, 255))) << strSource;
    }
    ::unlink(strPipe.c_str());
    ::rmdir(szFolder);
}

TEST_F(MarkupImages, PureGreenIsTransparentAndANewSourceLoadsAgain)
{
    CXTPMarkupImage* pImage = Load("file://" + kImages + "masked.bmp");
    ASSERT_NE(pImage->GetIcon(), nullptr);
    EXPECT_EQ(pImage->GetDesiredSize(), CSize(4, 2));
    CCanvas canvas(4, 2, RGB(1, 2, 3));
    canvas.Draw(pImage);
    EXPECT_EQ(canvas.Pixel(0, 0), RGB(255, 0, 0));
    // The masked pixels show the canvas's own colour.
    EXPECT_EQ(canvas.Pixel(1, 0), RGB(1, 2, 3));
    EXPECT_EQ(canvas.Pixel(2, 1), RGB(1, 2, 3));
    EXPECT_EQ(canvas.Pixel(3, 1), RGB(0, 0, 255));

    const std::string strSource = "file://" + kImages + "picture.png";
    pImage->SetValue(CXTPMarkupImage::m_pSourceProperty,
                     CXTPMarkupString::CreateValue(std::wstring(strSource.begin(), strSource.end()).c_str()));
    // No layout is asked for here: setting Source alone must update the size from 4 x 2 to 4 x 3.
    EXPECT_EQ(pImage->GetDesiredSize(), CSize(4, 3));
    EXPECT_EQ(pImage->GetIcon()->GetHeight(), 3);
}
