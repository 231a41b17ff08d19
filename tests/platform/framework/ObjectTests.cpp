/*
 * Exercises the run-time class records on a small hierarchy, in which a circle and a square share
 * a shape base derived from CObject. The macros tie each class to one static record, so the tests
 * can compare records by address, follow their base links, create objects through them and check
 * both downcasts. Records are also found by name in a list the whole process shares, so the
 * registration test measures against a snapshot of that list, not a fixed content.
 */
#include "platform/framework/Afx.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace
{

class CShape : public CObject
{
    DECLARE_DYNAMIC(CShape)
};
IMPLEMENT_DYNAMIC(CShape, CObject)

class CCircle : public CShape
{
    // Of the three test classes only this one can be created from its record; the other two carry
    // type information alone.
    DECLARE_DYNCREATE(CCircle)
public:
    // The non-zero default lets the creation test see that the constructor really ran.
    int m_nRadius = 7;
};
IMPLEMENT_DYNCREATE(CCircle, CShape)

class CSquare : public CShape
{
    DECLARE_DYNAMIC(CSquare)
};
IMPLEMENT_DYNAMIC(CSquare, CShape)

TEST(RuntimeClass, IsKindOfFollowsTheBaseChainOnly)
{
    CCircle circle;
    EXPECT_TRUE(circle.IsKindOf(RUNTIME_CLASS(CCircle)));
    EXPECT_TRUE(circle.IsKindOf(RUNTIME_CLASS(CShape)));
    EXPECT_TRUE(circle.IsKindOf(RUNTIME_CLASS(CObject)));
    // A sibling with the same base does not match, as the walk goes from the object's class
    // upwards only.
    EXPECT_FALSE(circle.IsKindOf(RUNTIME_CLASS(CSquare)));
    EXPECT_FALSE(circle.IsKindOf(RUNTIME_CLASS(CCmdTarget)));
    EXPECT_STREQ(circle.GetRuntimeClass()->m_lpszClassName, "CCircle");
    EXPECT_EQ(RUNTIME_CLASS(CCircle)->m_nObjectSize, (int)sizeof(CCircle));
    EXPECT_FALSE(circle.IsSerializable());
}

TEST(RuntimeClass, CreatesDynCreateClassesByRecordAndByName)
{
    // The caller owns the created object, hence the unique_ptr.
    std::unique_ptr<CObject> byRecord(RUNTIME_CLASS(CCircle)->CreateObject());
    ASSERT_NE(byRecord, nullptr);
    EXPECT_EQ(byRecord->GetRuntimeClass(), RUNTIME_CLASS(CCircle));

    std::unique_ptr<CObject> byName(CRuntimeClass::CreateObject("CCircle"));
    ASSERT_NE(byName, nullptr);
    EXPECT_EQ(STATIC_DOWNCAST(CCircle, byName.get())->m_nRadius, 7);

    EXPECT_EQ(CRuntimeClass::FromName("CSquare"), RUNTIME_CLASS(CSquare));
    EXPECT_EQ(CRuntimeClass::FromName("CCmdTarget"), RUNTIME_CLASS(CCmdTarget));
    EXPECT_EQ(CRuntimeClass::FromName("CObject"), RUNTIME_CLASS(CObject));
    // Known but not creatable, and unknown.
    EXPECT_EQ(CRuntimeClass::CreateObject("CSquare"), nullptr);
    EXPECT_EQ(CRuntimeClass::CreateObject("CTriangle"), nullptr);
    EXPECT_EQ(CRuntimeClass::FromName(nullptr), nullptr);
}

TEST(RuntimeClass, RegisteringAgainMovesARecordToTheNewestPlaceOnce)
{
    const std::vector<CRuntimeClass*> before = plat::RegisteredRuntimeClasses();
    ASSERT_GE(std::count(before.begin(), before.end(), RUNTIME_CLASS(CCircle)), 1);

    plat::RegisterRuntimeClass(RUNTIME_CLASS(CSquare));
    plat::RegisterRuntimeClass(RUNTIME_CLASS(CCircle));
    // The square is registered on both sides of the circle. A record already listed moves to the
    // end instead of being added, so the list ends circle, square and keeps its size.
    plat::RegisterRuntimeClass(RUNTIME_CLASS(CSquare));
    const std::vector<CRuntimeClass*> after = plat::RegisteredRuntimeClasses();
    ASSERT_EQ(after.size(), before.size());
    EXPECT_EQ(after[after.size() - 2], RUNTIME_CLASS(CCircle));
    EXPECT_EQ(after.back(), RUNTIME_CLASS(CSquare));
    EXPECT_EQ(std::count(after.begin(), after.end(), RUNTIME_CLASS(CSquare)), 1);
    EXPECT_EQ(CRuntimeClass::FromName("CCircle"), RUNTIME_CLASS(CCircle));
}

TEST(RuntimeClass, DynamicDowncastAnswersNullForTheWrongKind)
{
    CSquare square;
    CObject* pObject = &square;
    EXPECT_EQ(DYNAMIC_DOWNCAST(CSquare, pObject), &square);
    EXPECT_EQ(DYNAMIC_DOWNCAST(CShape, pObject), &square);
    EXPECT_EQ(DYNAMIC_DOWNCAST(CCircle, pObject), nullptr);
    EXPECT_EQ(DYNAMIC_DOWNCAST(CCircle, (CObject*)nullptr), nullptr);
}

TEST(RuntimeClassDeathTest, StaticDowncastOfTheWrongKindStops)
{
    CSquare square;
    EXPECT_DEATH(STATIC_DOWNCAST(CCircle, &square), "a CSquare is not a CCircle");
}

} // namespace
