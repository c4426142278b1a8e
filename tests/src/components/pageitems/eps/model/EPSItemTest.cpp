/*
 * Exercises EPS page items in a document held in memory and compares the bytes they store, the
 * inks, links and colors they report and the error texts they raise with literal expectations.
 * NewItem scans a few PostScript comments into an item's tag table, and the tests then ask other
 * interfaces what follows from those tags and from dependent swatches set by hand. The fixture
 * object holds the document, so each test starts with a new one and a UID means nothing outside
 * its own test. The closing tests need no document and look at the global error and at the alerts
 * that fUser has recorded.
 */
#include "components/pageitems/eps/dsc/EPSCommentServer.h"
#include "components/pageitems/eps/dsc/IEPSTagTable.h"
#include "components/pageitems/eps/model/EPSErrors.h"
#include "components/pageitems/eps/model/IDCSInfo.h"
#include "components/pageitems/eps/model/IOPIInfo.h"
#include "components/pageitems/eps/model/PlateLinks.h"
#include "components/pageitems/eps/model/ProcessPlates.h"
#include "host/core/DataImplementations.h"
#include "host/core/History.h"
#include "host/document/Document.h"
#include "opiengine/OpiHostCallbacks.h"
#include "sdk/document/IGeometry.h"
#include "sdk/document/IScrapItem.h"
#include "sdk/document/IVisitorHelper.h"
#include "sdk/document/PageItemCommands.h"
#include "sdk/drawing/ColorManagement.h"
#include "sdk/images/ImageObjects.h"
#include "sdk/links/ILinkUtils.h"
#include "sdk/session/ISession.h"
#include "sdk/streams/StreamUtil.h"
#include "sdk/swatches/IInkResources.h"
#include "sdk/swatches/ISwatchUtils.h"
#include "tests/support/HostTest.h"
#include "tests/support/RawBytes.h"

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

namespace {

// Hides gray and CMYK by policy: the families numbered 0 and 2 get kOff and kPreserveNumbers,
// which leaves "-R-L" visible in the color settings test below.
struct IgnoreGrayAndCMYK final : CXoUnknown<IColorPolicy> {
    using CXoUnknown::CXoUnknown;
    ProfilePolicy GetPolicy(TDXColorFamily family) const override
    {
        using enum ProfilePolicy;
        // The family's number is the index, so the four entries have to follow the order of
        // TDXColorFamily, and the family must lie between 0 and 3.
        return std::array{kOff, kPreserveProfiles, kPreserveNumbers, kPreserveProfiles}[static_cast<size_t>(family)];
    }
};

// The counterpart that sits on an item. It takes RGB alone from the document, so for the first
// three families its outcome is the reverse of the policy's, and a test can tell which of the two
// was asked.
struct IgnoreRGB final : CXoUnknown<IItemColorSettings> {
    using CXoUnknown::CXoUnknown;
    ProfileSource GetProfileSource(TDXColorFamily family) const override
    {
        return family == TDXColorFamily::kRGB ? ProfileSource::kDocument : ProfileSource::kEmbedded;
    }
};

// The strings in kBosses repeat these class names, so a rename has to touch both places.
HOST_IMPLEMENTATION(IgnoreGrayAndCMYK);
HOST_IMPLEMENTATION(IgnoreRGB);

constexpr ClassID kOwnColorsItemBoss{0x7FFF0001};
// The policy is added to the document workspace, not to a boss of its own, so it is in force for
// plain EPS items too. The item settings go on a separate boss derived from kEPSItemBoss, which
// leaves ordinary items without them.
const BossTable kBosses{
    Boss(kOwnColorsItemBoss, kEPSItemBoss, {{IID_IITEMCOLORSETTINGS, Host("IgnoreRGB")}}),
    AddTo(kDocWorkspaceBoss, {{IID_ICOLORPOLICY, Host("IgnoreGrayAndCMYK")}}),
};

class EPSItem : public HostTest {
protected:
    IDataBase* DataBase() const { return fDocument->GetDataBase(); }

    // With no comments the text is just the "%!PS" line, which gives an item whose file names no
    // fonts, inks or links.
    UIDRef NewItem(const std::string& comments = {}, ClassID boss = kEPSItemBoss)
    {
        // Creation and the scan below share one sequence, so an Undo of a later sequence returns
        // to an item that already has its tags.
        const ScopedSequence sequence("Place");
        const UIDRef item = CreatePageItem({DataBase(), boss, XoRect{0, 0, 10, 10}});
        const std::string text = "%!PS\n" + comments;
        // The option makes the scan take in the OPI image names too, which the link test reads
        // back from the tag table.
        EPSCommentServer(InterfacePtr<IEPSTagTable>(item), {.readOPILinks = true})
            .ParseStream(StreamUtil::CreateMemoryStreamRead(text), text.size());
        return item;
    }

    UID NewSpot(const char* name, UID base = {})
    {
        // A base turns the swatch into a tint of 50 of that base. Without one, the empty UID
        // counts as false and gives a plain spot with a tint of 0.
        const InkTraits traits{InkTraits::kSpot, base ? 50. : 0., base, {}};
        return UtilsBoss::QueryUtils<ISwatchUtils>()->AddSwatch(DataBase(),
                                                                {{name, {}}, {kCMYKSpace, {0, 0, 1, 0}}, traits});
    }

    // The result is dereferenced unchecked, so the path has to be one that converts to a URI.
    static URI URIOf(const std::string& path) { return *UtilsBoss::QueryUtils<IURIUtils>()->FileToURI(PWFile(path)); }

    // Returns the UID of the new link, in the item's database. The file need not exist: the tests
    // here pass paths in their folder that they don't write.
    UID Link(const UIDRef& item, const std::string& path)
    {
        return QueryDocument<ILinkFacade>(DataBase())
            ->CreateLink(ILink::kImport, kPlacingLinkClient, item.GetUID(), URIOf(path));
    }

    // The list is a local that ends with this call, so the tests rely on the attributes holding
    // the UIDs themselves afterwards.
    static void SetDependents(const UIDRef& item, std::vector<UID> uids)
    {
        const UIDList list(item.GetDataBase(), std::move(uids));
        InterfacePtr<IEPSAttributes>(item)->SetDependentList(&list);
    }

    // Asking for IXoUnknown leads from whichever interface came in to the object itself. The
    // pointer returned is borrowed: the InterfacePtr here is gone on return, so the caller has to
    // hold its own.
    static BossObject* BossOf(const IXoUnknown* object)
    {
        // Nothing checks this cast at run time; it holds as long as the host's objects are
        // BossObjects.
        return static_cast<BossObject*>(InterfacePtr<IXoUnknown>(object).get());
    }
    template <class Interface>
    static std::string Stored(const InterfacePtr<Interface>& object)
    {
        return BossOf(object)->Store(Interface::kDefaultIID).bytes;
    }
    template <class Interface>
    static bool Restore(const InterfacePtr<Interface>& object, const std::string& bytes)
    {
        // Starts from what the object stores now and swaps only the bytes, so the implementation
        // recorded with them still matches. The result tells whether the bytes could be read in
        // full, not whether anything was taken from them.
        StoredData data = BossOf(object)->Store(Interface::kDefaultIID);
        data.bytes = bytes;
        return BossOf(object)->Restore(Interface::kDefaultIID, data);
    }

    std::unique_ptr<Document> fDocument = Document::New();
};

// The order of the stored fields is part of the document format, so a failure on the literal bytes
// means that saved documents would be read differently.
TEST_F(EPSItem, AttributesHaveAFixedStoredFormAndSurviveDamage)
{
    const InterfacePtr<IEPSAttributes> attributes(NewItem());
    // A new item stores five doubles, the bounds and a resolution of 72, then four 16-bit import
    // flags, then three 32-bit values: flags, display mode and the number of dependents.
    EXPECT_EQ(Stored(attributes), Raw(0., 0., 0., 0., 72.) + Shorts(0, 0, 0, 0) + Raw(0, 0, 0));
    attributes->SetBounds({1, 2, 3, 4});
    attributes->SetResolution(144);
    attributes->SetImportFlags({true, false, true, true});
    // SetFlags adds bits: after both calls the stored value is 0x20100, which holds the two flags
    // together.
    attributes->SetFlags(kEPSDCSFlag);
    attributes->SetFlags(kEPSImportedFlag);
    attributes->SetDisplayMode(kEPSDisplayProxyOnly);
    SetDependents(GetUIDRef(attributes), {UID(7), UID(5)});
    const std::string scalars = Raw(1., 2., 3., 4., 144.) + Shorts(1, 0, 1, 1) + Raw(0x20100, 2);
    EXPECT_EQ(Stored(attributes), scalars + Raw(2, 7, 5));

    // Clears the mark left by the setters above, so that the check below sees just the next two
    // calls. A flag that is already set and a resolution that differs by 1e-9 both count as no
    // change.
    fDocument->GetDataBase()->SetModified(false);
    attributes->SetFlags(kEPSDCSFlag);
    attributes->SetResolution(144 + 1e-9);
    EXPECT_FALSE(DataBase()->IsModified());
    // Zero is the exception to adding bits: it clears the flags.
    attributes->SetFlags(0);
    EXPECT_EQ(attributes->GetFlags(), 0u);

    // The count promises INT32_MAX dependents but one follows. Restore reports failure and still
    // keeps the 9, so reading has to stop at the end of the bytes and must not reserve room by the
    // count.
    EXPECT_FALSE(Restore(attributes, scalars + Raw(INT32_MAX, 9)));
    EXPECT_THAT(attributes->GetDependentList()->UIDs(), ElementsAre(UID(9)));
    // A negative count is accepted as no list at all: it is written back as 0, and the list of one
    // from the previous step is gone.
    EXPECT_TRUE(Restore(attributes, scalars + Raw(-1)));
    EXPECT_EQ(Stored(attributes), scalars + Raw(0));
    EXPECT_EQ(attributes->GetDependentList(), nullptr);
}

TEST_F(EPSItem, TheDependentListHoldsNoSwatchTwice)
{
    constexpr UID a{7}, b{8}, c{9};
    const InterfacePtr<IEPSAttributes> attributes(NewItem());
    // Without a list, adding does nothing; it does not create one.
    attributes->AddDependentUID(a);
    EXPECT_EQ(attributes->GetDependentList(), nullptr);
    // Passing null makes an empty list and returns it. The edits below work on this same list, so
    // the pointer can be read after each of them.
    const UIDList* list = attributes->SetDependentList(nullptr);
    // The invalid UID and the second a are dropped, which leaves a, c.
    for (const UID uid : {a, kInvalidUID, c, a})
        attributes->AddDependentUID(uid);
    attributes->ReplaceDependentUID(a, a);
    // b is not in the list, so there is nothing to replace and c is not added again.
    attributes->ReplaceDependentUID(b, c);
    EXPECT_THAT(list->UIDs(), ElementsAre(a, c));
    attributes->ReplaceDependentUID(a, b);
    EXPECT_THAT(list->UIDs(), ElementsAre(b, c));
    // The list is b, c by now. Writing c over b would name it twice, so b just goes.
    attributes->ReplaceDependentUID(b, c);
    EXPECT_THAT(list->UIDs(), ElementsAre(c));
}

TEST_F(EPSItem, PlatesAreStoredCopiedAndBounded)
{
    const auto plates = CreateObject<IDCSInfo>(kDCSInfoBoss), copy = CreateObject<IDCSInfo>(kDCSInfoBoss);
    plates->SetKind(9);
    plates->AddPlateFile("Cyan", "c.eps");
    // Offset and length arrive as reals and are stored as 32-bit integers: 1000.9 is cut to 1000,
    // and 1e12 is held at INT32_MAX.
    plates->AddPlateAtOffset("Cyan", 1000.9, 1e12);
    // Kind and count take 16 bits each. Each plate then has its name, its file, its offset and its
    // length, with zeros for a plate in a file of its own and an empty file name for one at an
    // offset.
    const std::string stored = Shorts(9, 2) + Counted("Cyan") + Counted("c.eps") + Raw(0, 0) + Counted("Cyan") +
                               Counted("") + Raw(1000, INT32_MAX);
    EXPECT_EQ(Stored(plates), stored);
    // Two plates are called Cyan, and the first one wins, so the answer is 0 and not 1000.
    EXPECT_EQ(plates->GetPlateOffsetByName("Cyan"), 0);
    // Plates are numbered from 0, so 2 is one past the end and gives an empty name.
    EXPECT_EQ(plates->GetPlateName(2), "");

    copy->AddPlateFile("Own", "");
    // Copying appends: "Own" stays at 0 and the two Cyan plates follow, which puts the offset of
    // 1000 at 2. Restore, in contrast, replaces what was there.
    copy->CopyFrom(plates);
    EXPECT_EQ(copy->GetPlateOffset(2), 1000);
    EXPECT_TRUE(Restore(copy, stored));
    EXPECT_EQ(Stored(copy), stored);
    // Two bytes short, the last plate is incomplete and is dropped, while the first one stays.
    EXPECT_FALSE(Restore(copy, stored.substr(0, stored.size() - 2)));
    EXPECT_EQ(copy->GetPlateCount(), 1);

    // Two plates exist and the loop tries 65534 more, which would make 65536. The count is stored
    // in 16 bits, so the last one is refused and 65535 remain.
    for (int added = 2; added < 65536; ++added)
        plates->AddPlateFile("", "");
    EXPECT_EQ(plates->GetPlateCount(), 65535);
}

TEST_F(EPSItem, OPIInformationIsStoredCopiedAndReset)
{
    const auto info = CreateObject<IOPIInfo>(kOPIInfoBoss), copy = CreateObject<IOPIInfo>(kOPIInfoBoss);
    const std::string stored = Counted("a.tif") + Raw(150, 300, 1., 2., 3., 4., 5., 6.) + Shorts(7, 9, 0);
    // Restoring fills every stored field at once, with values that differ from each other, so a
    // swapped or skipped field shows up in the copy.
    ASSERT_TRUE(Restore(info, stored));
    EXPECT_EQ(info->GetVerticalResolution(), 300);
    EXPECT_EQ(info->GetCropRect(), (XoRect{3, 4, 5, 6}));
    copy->CopyFrom(info);
    EXPECT_EQ(Stored(copy), stored);
    copy->Reset();
    // Reset does not mean all zeros: the resolutions go back to 72 and the three closing values to
    // 1, 8 and 1.
    EXPECT_EQ(Stored(copy), Counted("") + Raw(72, 72, 0., 0., 0., 0., 0., 0.) + Shorts(1, 8, 1));
}

TEST_F(EPSItem, NamesItsFontsOnceAndItsCustomColors)
{
    // A is needed twice and B is also supplied, so the needed fonts come down to C and A in the
    // order of the text. Gold appears in two comments and is reported once.
    const UIDRef item = NewItem("%%DocumentNeededFonts: C A B A\n%%DocumentSuppliedFonts: B B\n"
                                "%%RGBCustomColor: 1 0 0 Red\n%%DocumentCustomColors: Gold\n"
                                "%%CMYKCustomColor: 0 0 1 0 Gold\n");
    VqVector<XoString> names;
    InterfacePtr<IFontNames>(item)->GetNeededFontNames(names);
    EXPECT_THAT(names, ElementsAre("C", "A"));
    // The vector still holds C and A here; the call has to replace them, not add to them.
    InterfacePtr<IFontNames>(item)->GetSuppliedFontNames(names);
    EXPECT_THAT(names, ElementsAre("B"));
    EXPECT_THAT(InterfacePtr<IEPSAttributes>(item)->GetCustomColorNames(), ElementsAre("Gold", "Red"));
}

TEST_F(EPSItem, UsesTheInksItNamesElseAllProcessInks)
{
    // Writes the inks as one string: a letter or a dash for each of the four process inks, then
    // the spot names. Black with Gold gives "---KGold".
    const auto inksOf = [](const UIDRef& item, bool spotsOnly = false) {
        InkCollector collector(spotsOnly);
        InterfacePtr<IInkResources>(item)->CollectInkResources(collector);
        std::string inks;
        for (size_t ink = 0; ink < 4; ++ink)
            inks += collector.GetProcessInks()[ink] ? "CMYK"[ink] : '-';
        for (const XoString& spot : collector.GetSpotInks())
            inks += spot.GetPlatformString();
        return inks;
    };
    const UIDRef silent = NewItem(), black = NewItem("%%DocumentProcessColors: Black\n");
    // An item that names no inks could use any process ink, so all four are reported, unless the
    // collector wants spots alone.
    EXPECT_EQ(inksOf(silent), "CMYK");
    EXPECT_EQ(inksOf(silent, true), "----");
    EXPECT_EQ(inksOf(NewItem({}, kPICTItemBoss)), "CMYK");

    const UID gold = NewSpot("Gold");
    // The item's own UID is no swatch and is passed over. Now that Gold is named, the assumption
    // of four process inks no longer applies.
    SetDependents(silent, {gold, silent.GetUID()});
    SetDependents(black, {gold});
    EXPECT_EQ(inksOf(silent), "----Gold");
    EXPECT_EQ(inksOf(black), "---KGold");
    EXPECT_EQ(inksOf(black, true), "----Gold");
}

TEST_F(EPSItem, RefersToTheBaseOfItsFirstTint)
{
    const UID gold = NewSpot("Gold"), pale = NewSpot("Pale", gold), paler = NewSpot("Paler", gold);
    const UIDRef item = NewItem();
    // Pale, the first tint, is replaced by its base Gold. Paler stays although it is a tint too,
    // and the Gold at the end is not listed a second time.
    SetDependents(item, {pale, paler, gold});
    UIDList swatches(DataBase());
    InterfacePtr<ISwatchReferenceData>(item)->GetSwatchReferences(swatches);
    EXPECT_THAT(swatches.UIDs(), ElementsAre(gold, paler));
}

TEST_F(EPSItem, DependentsAndPlateLinksThatNameSomethingElseArePassedOver)
{
    const UID gold = NewSpot("Gold");
    const UIDRef spotted = NewItem(), item = NewItem();
    SetDependents(spotted, {gold});
    // One of these is an item that depends on Gold itself. That Gold must not reach this item's
    // inks, and with no swatch left the item falls back to all four process inks.
    SetDependents(item, {spotted.GetUID(), GetParent(item).GetUID()});
    InkCollector collector(false);
    InterfacePtr<IInkResources>(item)->CollectInkResources(collector);
    EXPECT_THAT(collector.GetSpotInks(), testing::IsEmpty());
    EXPECT_EQ(collector.GetProcessInks(), (std::array<bool, 4>{true, true, true, true}));
    UIDList swatches(DataBase());
    InterfacePtr<ISwatchReferenceData>(item)->GetSwatchReferences(swatches);
    EXPECT_TRUE(swatches.IsEmpty());

    // The item's link lists a plate link that another link has taken over since, and an object that is no link.
    const UID plate = CreatePlateLink(DataBase(), "plate.eps", "DCS", nullptr);
    const InterfacePtr<ILink> itemLink(DataBase(), Link(item, fFolder.Path("item.eps")));
    itemLink->AddChildLinks(UIDList(DataBase(), {plate, gold}));
    // A plate link has one parent at a time, so this second call takes it away from itemLink,
    // whose list still names it.
    InterfacePtr<ILink>(DataBase(), Link(spotted, fFolder.Path("spotted.eps")))->AddChildLinks({{DataBase(), plate}});
    EXPECT_EQ(FindPlateLinkFile(item, "plate.eps"), std::nullopt);
    // The plate link was made without a placed file to start from, so its relative name resolves
    // against the working directory.
    EXPECT_EQ(FindPlateLinkFile(spotted, "plate.eps"), PWFile("plate.eps").Absolute());
}

TEST_F(EPSItem, FindsTheLinkThatWasMadeForANameEvenAfterRelinkingAndCopying)
{
    // Holds one OPI 2.0 name and three OPI 1.3 names. The first of the three contains an escaped
    // zero character.
    const UIDRef item = NewItem("%%BeginOPI: 2.0\n%%ImageFileName: unlinked.tif\n%%EndOPI\n"
                                "%QDZImageFileName: (a\\000b)\n%%EndObject\n%QDZImageFileName: :art:a (1).tif\n"
                                "%%EndObject\n%QDZImageFileName: b.tif\n");
    const PWFile placed(fFolder.Path("page.eps"));
    UIDList children(DataBase());
    for (const XoString& name : InterfacePtr<IEPSTagTable>(item)->GetAll(&IEPSTagTable::GetOPI13ImageFile)) {
        // The name with the zero character gets no link, which is why two children come out of
        // three names.
        if (const UID link = CreatePlateLink(DataBase(), name, "OPI 1.3", &placed))
            children.Append(link);
    }
    ASSERT_EQ(children.Length(), 2);
    InterfacePtr<ILink>(DataBase(), Link(item, placed.GetPath()))->AddChildLinks(children);
    const InterfacePtr<ILinkResource> resource(DataBase(), InterfacePtr<ILink>(children.GetRef(1))->GetResource());
    EXPECT_EQ(resource->GetLabel(), "OPI 1.3");
    // Points the link of b.tif at another file. The lookup below still has to find it under the
    // name in the EPS.
    resource->SetURI(URIOf(fFolder.Path("moved.tif")));

    const std::unique_ptr<Document> other = Document::New();
    // The copy goes to another document, so the lookup can't lean on the UIDs of the first one.
    const InterfacePtr<IEPSTagTable> copy(other->GetDataBase(), other->GetDataBase()->CopyObject(item));
    const auto pathOf = [&copy](const char* name) {
        XoString path;
        return copy->FindLinkPath(name, path) == kTagFound ? path.GetPlatformString() : "none";
    };
    // Names are compared after PostScript escapes are resolved: \050 is an opening parenthesis, so
    // this is the same name as the plain ":art:a (1).tif" above. The colons become folders beside
    // the placed file.
    EXPECT_EQ(pathOf("(:art:a \\0501\\).tif)"), fFolder.Path("art/a (1).tif"));
    EXPECT_EQ(pathOf("b.tif"), fFolder.Path("moved.tif"));
    // The OPI 2.0 name was not among those given a link, so there is nothing to find.
    EXPECT_EQ(pathOf("unlinked.tif"), "none");
}

TEST_F(EPSItem, DeletionTakesLinksDataAndProxyAndFreesSwatches)
{
    const UIDRef gold(DataBase(), NewSpot("Gold"));
    // Counted once Gold exists, so the number has to come back exactly when the item goes together
    // with its link, its data and its proxy.
    const size_t objectsBefore = fDocument->GetDataBase()->GetObjects().size();
    const UIDRef item = NewItem();
    Link(item, fFolder.Path("a.eps"));
    InterfacePtr<IStoredGraphicData>(item)->Store(StreamUtil::CreateMemoryStreamRead("%!PS"));
    ASSERT_EQ(AttachImage(item, NewImageObject(DataBase()).GetUID()), kSuccess);
    SetDependents(item, {gold.GetUID()});
    // Reporting the import is what makes Gold count as used and bars its deletion.
    UtilsBoss::QueryUtils<IInkUsageUtils>()->ItemWasImported(item);
    ASSERT_FALSE(GetData<ISwatchInfo>(gold).settings.canDelete);

    const UIDRef locked = NewItem();
    SetData<IDeletionLock>(locked, true);
    const UIDList both(DataBase(), {item.GetUID(), locked.GetUID()});
    // One locked item makes the command refuse the whole list.
    EXPECT_EQ(CmdUtils::ProcessCommand(CmdUtils::CreateCommand(kDeleteEPSItemCmdBoss, both)), kItemNotDeletableError);
    // The error has to be taken before the next command, and the locked item removed, or the
    // object count below would not match.
    TakeErrorMessage();
    DataBase()->DeleteObject(locked.GetUID());

    ASSERT_EQ(CmdUtils::ProcessCommand(InterfacePtr<IScrapItem>(item)->GetDeleteCmd()), kSuccess);
    EXPECT_EQ(fDocument->GetDataBase()->GetObjects().size(), objectsBefore);
    EXPECT_TRUE(GetData<ISwatchInfo>(gold).settings.canDelete);
    // Undo has to bring back the link along with the item, not the item alone.
    ASSERT_TRUE(History::Undo());
    EXPECT_EQ(UtilsBoss::QueryUtils<ILinkUtils>()->GetLinkedFile(item), PWFile(fFolder.Path("a.eps")));
}

TEST_F(EPSItem, UndoBringsBackTheTagsOfBeforeANewScan)
{
    const UIDRef item = NewItem("%%Creator: first\n");
    {
        // Clearing and adding form one step, so a single Undo passes over both and ends at
        // "first", not at an empty table.
        const ScopedSequence sequence("Update");
        InterfacePtr<IEPSTagTable>(item)->Clear();
        InterfacePtr<IEPSTagTable>(item)->AddTag(kEPSTagCreator, "second");
    }
    ASSERT_TRUE(History::Undo());
    EXPECT_THAT(InterfacePtr<IEPSTagTable>(item)->GetAll(&IEPSTagTable::GetCreator), ElementsAre("first"));
}

TEST_F(EPSItem, RegisteredItemsAreCopiedFirstAndStayInPlace)
{
    const UIDRef page = fDocument->GetPage(1);
    const InterfacePtr<IScrapItem> scrap(NewItem());
    const CopyTarget target{DataBase(), page.GetUID(), XoPoint{5, 5}};
    EXPECT_EQ(GetClass(scrap->GetCopyCmd(target, true)), kCopyPageItemCmdBoss);
    // The item registered here is copied along with the EPS item, and before it.
    scrap->RegisterScrapItem(NewItem({}, kWMFItemBoss).GetUID());
    EXPECT_EQ(GetClass(scrap->GetCopyCmd(target, false)), kCopyPageItemCmdBoss);

    ASSERT_EQ(CmdUtils::ProcessCommand(scrap->GetCopyCmd(target, true)), kSuccess);
    struct Visitor : IVisitorHandler {
        bool VisitPageItem(IVisitorHelper* item) override { return Note("other at ", item); }
        bool VisitEPSItem(IVisitorHelper* item) override { return Note("EPS at ", item); }
        bool Note(const char* kind, IVisitorHelper* item)
        {
            // The kind comes from the method that was called and the number from the item's
            // horizontal offset, cut to an integer.
            seen.push_back(kind + std::to_string(int(GetData<IInnerMatrix>(item).tx)));
            return true;
        }
        std::vector<std::string> seen;
    } visitor;
    VisitItems(GetChildren(page), visitor);
    // The copy of the registered item comes first and stays at 0, while the EPS item alone moves
    // by the target's 5 points.
    EXPECT_THAT(visitor.seen, ElementsAre("other at 0", "EPS at 5"));
}

TEST_F(EPSItem, ItsOwnColorSettingsComeBeforeTheDocumentsPolicy)
{
    const auto visiblePlates = [](const UIDRef& item) {
        std::string plates;
        for (const int plate : {0, 1, 2, 3})
            plates +=
                IsProcessPlateVisible(InterfacePtr<IXoUnknown>(item), TDXColorFamily(plate)) ? "GRCL"[plate] : '-';
        return plates;
    };
    // With no item there are no settings to ask, and every plate counts as visible.
    EXPECT_EQ(visiblePlates(UIDRef()), "GRCL");
    EXPECT_EQ(visiblePlates(NewItem()), "-R-L");
    // The settings on the item win: gray and CMYK show although the policy hides them, and RGB is
    // hidden although the policy shows it.
    EXPECT_EQ(visiblePlates(NewItem({}, kOwnColorsItemBoss)), "G-CL");
}

using EPSErrors = HostTest;

TEST_F(EPSErrors, SetTheGlobalErrorWithItsMessage)
{
    // SetVRNError translates its argument: both 17 and 1029 become 0x6602, with different texts,
    // and 1025 becomes a cancel without a message. The codes given to SetEPSError stay as they
    // are.
    const std::tuple<void (*)(int32_t), int32_t, ErrorCode, const char*> cases[] = {
        {SetVRNError, 17, 0x6602, "EPS Import: RangeCheck error"},
        {SetVRNError, 1029, 0x6602, "EPS Import: Undefined error code!!!"},
        {SetVRNError, 1025, kCancel, ""},
        {SetEPSError, 0x660A, 0x660A, "EPS Import: Bounding box is out of range"},
        {SetEPSError, 0x660B, 0x660B, "EPS Print: Undefined error code!!!"},
        {SetEPSError, 0x660C, 0x660C, "EPS Print: Font downloading failed!"},
        {SetEPSError, 0x6609, 0x6609, "Curvamentor import failed."}};
    for (const auto& [set, argument, code, message] : cases) {
        set(argument);
        EXPECT_EQ(ErrorUtils::XoGetGlobalErrorCode(), code) << argument;
        EXPECT_EQ(TakeErrorMessage(), message);
    }
}

TEST_F(EPSErrors, QuestionsHaveTheirTextsAndDefaults)
{
    // An alert number without a question shows nothing, which is why four calls leave three alerts
    // behind.
    EXPECT_EQ(ShowEPSImportAlert(EPSImportAlert(2)), kEPSNoAlert);
    EXPECT_EQ(ShowEPSImportAlert(kEPSAlertColorConflict, XoString::Plain("Gold")), kEPSAlertRefused);
    // The answers here are the defaults, and they differ: missing fonts are accepted, while a
    // color conflict is refused.
    EXPECT_EQ(ShowEPSImportAlert(kEPSAlertMissingFonts), kEPSAlertAccepted);
    EXPECT_EQ(ShowEPSDisplayErrorAlert(kPICTItemBoss, kVRNIOError), kEPSAlertRefused);
    EXPECT_THAT(fUser.alerts, ElementsAre(HasSubstr("\"Gold\""), HasSubstr("fonts which are unavailable"),
                                          HasSubstr("picture cannot be shown on screen: IO error")));
}

TEST_F(EPSErrors, EngineErrorsNameTheFileAndCanCancel)
{
    fUser.button = 2;
    // This error is passed over silently, with no alert and no global error, whatever button is
    // set.
    EXPECT_EQ(ShowOpiEngineError(kOpiResourceReadError, nullptr), kEPSNoAlert);
    EXPECT_THAT(fUser.alerts, IsEmpty());
    EXPECT_FALSE(ErrorUtils::HasError());

    // The name contains ^1 and has to come out unchanged, not be taken for a place to fill in.
    const OpiErrorInfo info{.path = "a^1.tif"};
    ShowOpiEngineError(kOpiMissingImageError, &info);
    // Without file information the text ends after the message, with no brackets. The refusal also
    // leaves kCancel as the global error.
    EXPECT_EQ(ShowOpiEngineError(kOpiOpenFileError, nullptr), kEPSAlertRefused);
    EXPECT_EQ(ErrorUtils::XoGetGlobalErrorCode(), kCancel);
    TakeErrorMessage();
    EXPECT_THAT(fUser.alerts,
                ElementsAre("EPS Print: Missing OPI image file\n\n[a^1.tif]", "EPS Print: Failed to opening file"));
}

} // namespace
