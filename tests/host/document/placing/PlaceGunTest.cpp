/*
 * Loads EPS files into a document's place gun, places them on its page and checks the bounds, the
 * error messages and the changes an observer hears of. Loaded items wait in a queue that placing
 * takes from the front, so a test loads as many as it means to place, drop or abort.
 */
#include "host/document/Document.h"
#include "host/document/placing/Placing.h"
#include "sdk/document/IGeometry.h"
#include "sdk/objects/ISubject.h"
#include "sdk/placing/IPlaceGun.h"
#include "sdk/session/ISession.h"
#include "tests/support/HostTest.h"
#include "tests/support/SampleEPS.h"

namespace {

using UtilsBoss::QueryUtils;

/// Notes each change with the length of its command's item list.
struct GunWatcher : CObserver {
    GunWatcher() : CObserver(nullptr) {}

    void Update(ClassID change, ISubject*, XoIID, void* changedBy) override
    {
        // The cast is right only while the sender passes the command itself as an ICommand
        // pointer, since a void* carries no type to check.
        changes.emplace_back(change, static_cast<ICommand*>(changedBy)->GetItemList().Length());
    }

    std::vector<std::pair<ClassID, int32_t>> changes;
};

class PlaceGun : public HostTest {
protected:
    ErrorCode Load(const std::string& path) const
    {
        return fUtils->ImportAndLoad({fDataBase, *QueryUtils<IURIUtils>()->FileToURI(PWFile(path)), Vq::kSuppressUI});
    }

    XoRect Place(const std::vector<XoPoint>& points) const
    {
        return QueryUtils<IGeometryUtils>()->GetItemBounds(
            GraphicOf(PlaceFromGun(fDocument->GetPage(1), points).GetRef(0)));
    }

    // Stands before the document and is therefore destroyed after it: one test attaches the
    // watcher and does not detach it.
    GunWatcher fWatcher;
    std::unique_ptr<Document> fDocument = Document::New();
    DataBase* fDataBase = fDocument->GetDataBase();
    InterfacePtr<IPlaceGunUtils> fUtils = QueryUtils<IPlaceGunUtils>();
    std::string fFile = fFolder.Write("box.eps", MakeEPS("", "10 10 50 30"));
};

TEST_F(PlaceGun, AClickKeepsTheSizeAndADragFitsTheRectangle)
{
    Load(fFile);
    Load(fFile);
    EXPECT_EQ(Place({{5, 6}, {5, 6}}), (XoRect{5, 6, 45, 26}));
    // The box is 40 by 20 and the dragged rectangle 100 by 200, so the width limits the scale to
    // 2.5: 100 by 50, set at the upper left although the drag began at the lower right.
    EXPECT_EQ(Place({{200, 300}, {100, 100}}), (XoRect{100, 100, 200, 150}));
    EXPECT_TRUE(PlaceFromGun(fDocument->GetPage(1), {{0, 0}}).IsEmpty());
    EXPECT_EQ(TakeErrorMessage(), "There is nothing to place.");
}

TEST_F(PlaceGun, PassesOverAnItemThatWasDeletedWhileItWaited)
{
    Load(fFile);
    Load(fFile);
    // The second load is what gets placed, so a stale first item costs no click.
    fDataBase->DeleteObject(QueryDocument<IPlaceGun>(fDataBase)->GetFirstItemUID());
    EXPECT_EQ(Place({{5, 6}}), (XoRect{5, 6, 45, 26}));
}

TEST_F(PlaceGun, TellsOfEachChangeAndDeletesWhatWasNeverPlaced)
{
    const size_t before = fDataBase->GetObjects().size();
    QueryDocument<ISubject>(fDataBase)->AttachObserver(&fWatcher, IID_IPLACEGUN);
    EXPECT_EQ(Load(fFolder.Path("missing.eps")), kFailure);
    TakeErrorMessage();
    Load(fFile);
    Load(fFile);
    fUtils->DropFirstItem(fDataBase);
    fUtils->AbortAll(fDataBase);

    // Three loads give two load entries: the one that failed announces nothing.
    EXPECT_THAT(fWatcher.changes,
                testing::ElementsAre(std::pair(kLoadPlaceGunCmdBoss, 1), std::pair(kLoadPlaceGunCmdBoss, 1),
                                     std::pair(kDropPlaceGunItemCmdBoss, 0), std::pair(kAbortPlaceGunCmdBoss, 0)));
    EXPECT_EQ(fDataBase->GetObjects().size(), before);
}

} // namespace
