// What the pagewell command cannot show of placed pages: the stored forms, the cache of copies, layers and gestures.
#include "components/pageitems/eps/display/IEPSDisplayInfo.h"
#include "components/pageitems/eps/pagewell/IOpenDocCopy.h"
#include "host/core/BossTable.h"
#include "host/core/CommandProcessor.h"
#include "host/document/Document.h"
#include "host/document/placing/Placing.h"
#include "host/document/sources/PlacingPages.h"
#include "host/document/sources/SourceDocuments.h"
#include "host/graphics/DisplayListPort.h"
#include "host/graphics/drawing/PageDrawing.h"
#include "host/script/ScriptDispatcher.h"
#include "sdk/document/IScrapItem.h"
#include "sdk/document/PageItemCommands.h"
#include "sdk/drawing/IPortAttributes.h"
#include "sdk/links/ILink.h"
#include "sdk/links/ILinkUtils.h"
#include "sdk/objects/ISubject.h"
#include "sdk/placing/IPlaceGun.h"
#include "sdk/session/Platform.h"
#include "sdk/sources/DocumentFiles.h"
#include "sdk/sources/PlacedContent.h"
#include "sdk/streams/StreamUtil.h"
#include "sdk/support/ScopeExit.h"
#include "tests/support/HostTest.h"
#include "tests/support/SampleEPS.h"

#include <filesystem>
#include <thread>

namespace {

/// Cancels as soon as a progress text begins so.
struct CancellingUser : ScriptedUser {
    // The tests just construct one and let it go out of scope, so the base class is what puts it
    // in place as the current user and takes it away again.
    explicit CancellingUser(std::string when) : text(std::move(when)) {}
    void ShowProgress(const std::string& shown, double) override
    {
        // The text is found at any position, so part of a progress line will do, such as the file
        // name "box.eps".
        if (shown.find(text) != std::string::npos)
            SetCancelled(true);
    }
    std::string text;
};

constexpr ClassID kImportCounterBoss{kStandInPrefix + 0xFF0};

/// Counts the imports of EPS that it is told of.
class ImportCounter final : public CObserver {
public:
    using CObserver::CObserver;

    void Update(ClassID change, ISubject*, XoIID protocol, void*) override
    {
        // Adds 1 when both the change and the protocol match, and 0 otherwise.
        told += change == kImportEPSCmdBoss && protocol == kPageItemProtocol;
    }

    // Static because the object is created through the boss table and the test holds it as a plain
    // IObserver. It outlives each observer, so it has to be reset before every count.
    static inline int told = 0;
};

HOST_IMPLEMENTATION(ImportCounter);

const BossTable kImportCounter{Boss(kImportCounterBoss, {{IID_IOBSERVER, Host("ImportCounter")}})};

// Sources are written to the test's folder and placed in fTarget. Most tests then look at which
// copies of the sources are open and at which squares a rendered page shows.
class PlacedPage : public HostTest {
protected:
    // At 72 dots per inch one point is one pixel, so the positions of the squares can be used
    // directly as pixel columns.
    static constexpr PageSetup kSetup{.width = 40, .height = 20};

    /// Each page has a black square of 10 points: on the lower layer at the left, and on "Notes" at the right.
    PWFile SaveSource(const std::string& name = "source.pwd", int32_t pages = 3, const PageSetup& setup = kSetup)
    {
        // This document is gone when the function returns, so later imports have to open the file
        // and CountSources doesn't see it. Saving under a name already in use is how the tests
        // change a source.
        const auto source = Document::New(setup, pages);
        const UID notes = AppendLayer(source->GetDataBase(), {.name = "Notes"});
        const UID black = QueryPreferences<ISwatchList>(source->GetDataBase())->GetBlackSwatchUID();
        for (int32_t page = 1; page <= pages; ++page) {
            // The squares cover 0 to 10 and 30 to 40, so the columns 5 and 35 that Squares looks
            // at lie in their middles.
            for (const XoReal left : {0, 30}) {
                const UIDRef square =
                    CreatePageItem({source->GetDataBase(), kSplineItemBoss, {{left, 0, left + 10, 10}}});
                SetData<IGraphicStyle>(square, {.fillSwatch = black});
                SetData<IItemLayer>(square, left > 0 ? notes : UID());
                InterfacePtr<IHierarchy>(source->GetPage(page))->Add(square.GetUID());
            }
        }
        source->SaveAs(File(name));
        return File(name);
    }

    // Saves a page that shows a graphic, which gives a link nested inside the source. The result
    // is the page's file, name plus ".pwd", and the graphic's own file stays beside it.
    PWFile SaveSourceShowing(const std::string& name, const std::string& bytes, bool embeds = false)
    {
        const auto source = Document::New(kSetup);
        const UIDRef graphic = PlaceStream(StreamUtil::CreateFileStreamRead(PWFile(fFolder.Write(name, bytes))),
                                           source->GetPage(1), {}, Vq::kSuppressUI);
        // Embedding puts the graphic's data into the source, so no file is left for the page to
        // link to.
        if (embeds)
            QueryDocument<ILinkFacade>(source->GetDataBase())->Embed(LinkOf(graphic));
        source->SaveAs(File(name + ".pwd"));
        return File(name + ".pwd");
    }

    static UID LinkOf(const UIDRef& item) { return UtilsBoss::QueryUtils<ILinkUtils>()->FindLink(item); }

    PWFile File(const std::string& name) const { return PWFile(fFolder.Path(name)); }
    IDataBase* Target() const { return fTarget->GetDataBase(); }
    static URI URIOf(const PWFile& file) { return *UtilsBoss::QueryUtils<IURIUtils>()->FileToURI(file); }
    // Leaves out fTarget, which is open throughout. Any further document that a test keeps open is
    // counted as a source.
    static size_t CountSources() { return QueryDocumentList()->GetDocuments().size() - 1; }
    // Counts from 0, while Place takes page numbers from 1: Place(source, 2) gives index 1.
    static int32_t PageIndexOf(const UIDRef& item) { return InterfacePtr<IImportDocOptions>(item)->GetPageIndex(); }
    // Null when no rendering is kept, which is how the tests see that one was dropped.
    static NEXContainerHandle RenderingOf(const UIDRef& item)
    {
        return InterfacePtr<IEPSDisplayInfo>(item)->GetDisplayListPort();
    }

    UIDRef Place(const PWFile& source, int32_t page = 1, PageCrop crop = PageCrop::kPage)
    {
        // The options apply to this source while the object lives, so it has to stay in scope
        // during the placing below.
        const ScopedImportOptions options(source, {{{page, page}}, crop}, Vq::kSuppressUI);
        return PlaceDocument(source, fTarget->GetPage(1), {}, Vq::kSuppressUI).GetRef(0);
    }

    /// Whether the left and the right square show.
    std::string Squares(DrawPreset preset = DrawPreset::kHighQuality) const
    {
        // Dereferenced unchecked, so this is for pages that do render; tests that cancel call
        // RenderPage themselves.
        const PagePixels pixels = *RenderPage(fTarget->GetPage(1), 72, preset);
        // Looks at the red value of one pixel in the sixth row. The row starts at 5 times the
        // width, and each pixel takes three bytes.
        const auto isDark = [&](int x) { return pixels.rgb[size_t(5 * pixels.width + x) * 3] < 100; };
        return std::string(isDark(5) ? "left" : "") + (isDark(35) ? "right" : "");
    }

    /// Runs the import command by itself, so that it opens the source.
    UIDRef Import(const PWFile& source, int32_t pageIndex)
    {
        const UIDRef item = CreatePageItem({Target(), kPagewellPageItemBoss});
        const InterfacePtr<ICommand> command = CmdUtils::CreateCommand(kImportDocCmdBoss);
        // The null stands for the source document, which leaves it to the command to open and
        // close one. The page index is passed on unchecked, so that the command's own checks are
        // reached.
        InterfacePtr<IImportDocOptions>(command)->Set(item, PageCrop::kPage, pageIndex, nullptr);
        SetData<IImportFileCmdData>(command, {Target(), URIOf(source)});
        CmdUtils::ProcessCommand(command);
        // After a refused or cancelled import this is an empty reference, which the tests check as
        // false.
        return command->GetItemList().GetRef(0);
    }

    const std::unique_ptr<Document> fTarget = Document::New(kSetup);
    // The session's cache of open copies, the same one that importing and drawing use, so what
    // they open shows up here.
    const InterfacePtr<IOpenDocCopy> fCopies = QuerySession<IOpenDocCopy>();
};

std::string Int32s(std::initializer_list<int32_t> values)
{
    // Takes the integers as they lie in memory, in the byte order of the machine.
    return {reinterpret_cast<const char*>(values.begin()), values.size() * sizeof(int32_t)};
}

TEST_F(PlacedPage, OptionsAndFontsAreStoredToTheByteAndTheirCountsAreNotTrusted)
{
    const UIDRef item = CreatePageItem({Target(), kPagewellPageItemBoss});
    BossObject* object = fTarget->GetDataBase()->Find(item.GetUID());
    const InterfacePtr<IImportDocOptions> options(item);
    options->Set(item, PageCrop::kSlug, 7, nullptr);
    options->SetPageList({4, 5});
    options->SetPageRange(9, false);
    // kKeepRangeEnd changes the flag alone, so the 9 of the call before has to survive in the
    // stored bytes.
    options->SetPageRange(IImportDocOptions::kKeepRangeEnd, true);
    // Two rectangles, six integers and a third rectangle make 120 bytes. The 7 is the page index,
    // and the 0 after it is the place of the item's UID, written as 0 although Set was given an
    // item.
    const std::string rect(32, '\0'), yes("\1\0", 2), head = rect + rect + Int32s({0, 0, 0, 2, 7, 0}) + rect;
    const StoredData stored = object->Store(IID_IIMPORTDOCOPTIONS), fonts = object->Store(IID_IFONTNAMES);
    EXPECT_EQ(stored.bytes, head + Int32s({2, 4, 5}) + yes + Int32s({9}) + yes);
    EXPECT_EQ(fonts.bytes, Int32s({0, 0, 0, 0}));

    // The old form kept the item's UID, which means nothing once read.
    std::string oldForm = stored.bytes;
    // The last of the six integers starts at 120 - 32 - 4 = 84. A 5 there stands for a UID from an
    // old document; reading has to skip it and writing has to give 0 again.
    oldForm.replace(head.size() - rect.size() - 4, 4, Int32s({5}));
    EXPECT_TRUE(object->Restore(IID_IIMPORTDOCOPTIONS, {stored.implementation, oldForm}));
    EXPECT_FALSE(options->GetItemRef());
    EXPECT_EQ(object->Store(IID_IIMPORTDOCOPTIONS).bytes, stored.bytes);
    // Both counts must fail before any memory is reserved for them: one is negative, the other
    // promises far more entries than the bytes hold.
    for (const int32_t count : {-1, INT32_MAX}) {
        EXPECT_FALSE(object->Restore(IID_IIMPORTDOCOPTIONS, {stored.implementation, head + Int32s({count, 1, 1, 1})}));
        EXPECT_FALSE(object->Restore(IID_IFONTNAMES, {fonts.implementation, Int32s({0, count, 0, 0})}));
    }
}

TEST_F(PlacedPage, TheCommandCorrectsThePageRefusesOnePastTheEndAndClosesWhatItOpened)
{
    const PWFile source = SaveSource();
    // An index below 0 is moved to the first page, while one past the end is refused. The message
    // counts from 1, so index 99 is page 100.
    EXPECT_EQ(PageIndexOf(Import(source, -5)), 0);
    EXPECT_FALSE(Import(source, 99));
    EXPECT_EQ(ErrorUtils::XoGetGlobalErrorString(), "\"source.pwd\" ends with page 3, so page 100 cannot be placed.");
    // The command opened the source itself, so it has to close it on failure too.
    EXPECT_EQ(CountSources(), 0u);
    // The error would otherwise still be set when the next import starts.
    ErrorUtils::XoSetGlobalErrorCode(kSuccess);
    const UIDRef last = Import(source, 2);
    EXPECT_EQ(PageIndexOf(last), 2);
    EXPECT_EQ(InterfacePtr<IPageItemName>(last)->GetDefaultNameForObject(), "source.pwd:3");
    EXPECT_EQ(GetData<IPlacedContent>(last), (PlacedContent{.pageIndex = 2, .processPlates = 8}));

    // Cancels after the source has been opened, so this covers the way out of a half-finished
    // import: no item, kCancel, and the source closed.
    const CancellingUser user("Creating preview");
    EXPECT_FALSE(Import(source, 0));
    EXPECT_EQ(ErrorUtils::XoGetGlobalErrorCode(), kCancel);
    EXPECT_EQ(CountSources(), 0u);
}

TEST_F(PlacedPage, TheBleedOfALeftHandPageIsMirrored)
{
    // The setup has facing pages and a bleed of 30 on one side, so the pages on the left and right
    // show that bleed on opposite sides.
    const PWFile source = SaveSource("facing.pwd", 2, {40, 20, {0, 0, 30, 0}, {}, true});
    const UIDRef right = Place(source, 1, PageCrop::kBleed);
    EXPECT_EQ(Squares(), "leftright");
    // Removes the first page, so that the squares seen next come from the second one alone.
    CmdUtils::ProcessCommand(InterfacePtr<IScrapItem>(right)->GetDeleteCmd());
    // On the left-hand page the bleed lies at the left, so the contents move 30 to the right. The
    // left square lands at 30 to 40 and shows as "right", and the other one lands at 60, outside
    // the page of 40.
    Place(source, 2, PageCrop::kBleed);
    for (const DrawPreset preset :
         {DrawPreset::kHighQuality, DrawPreset::kTypical, DrawPreset::kRaster, DrawPreset::kRetained})
        EXPECT_EQ(Squares(preset), "right") << "the left square has moved by the bleed";
}

TEST_F(PlacedPage, ItemsOfOneFileShareItsCopyAndItemsOfOnePageItsRendering)
{
    const PWFile source = SaveSource();
    const UIDRef first = Place(source, 1), other = Place(source, 2), twin = Place(source, 1);
    // Drops the renderings at once. The copy of the source is still open, because its close waits
    // for idle work.
    QuerySession<IIdleCallbacks>()->Run(TrimMode::kEverything);
    EXPECT_FALSE(RenderingOf(first));
    EXPECT_EQ(CountSources(), 1u) << "an idle close is only scheduled";
    RunIdleWork();
    EXPECT_EQ(CountSources(), 0u);

    // Each new database takes the next identity, so two probes tell how many were made in between.
    // With one document opened they differ by 2, and 1 of that is the second probe.
    const uint64_t before = DataBase().GetIdentity();
    EXPECT_EQ(Squares(), "leftright");
    // Three items on two pages are drawn from a single opened copy.
    EXPECT_EQ(DataBase().GetIdentity() - before - 1, 1u) << "documents opened";
    EXPECT_EQ(RenderingOf(twin), RenderingOf(first));
    EXPECT_NE(RenderingOf(other), RenderingOf(first));
    // The cache watches the document list to hear of copies that others close. It needs this only
    // while it holds a copy, so the observer has to come and go with them.
    const auto isWatching = [&] {
        return InterfacePtr<ISubject>(QueryDocumentList())
            ->IsAttached(InterfacePtr<IObserver>(fCopies, IID_IPWDCAPPLICATIONOBSERVER), IID_IDOCUMENTLIST);
    };
    EXPECT_TRUE(isWatching());
    CloseUnusedSources();
    EXPECT_EQ(CountSources(), 0u) << "drawing gave every use back";
    EXPECT_FALSE(isWatching()) << "once the last copy is closed";
}

TEST_F(PlacedPage, ACopyLastsWhileItIsUsedAndOnlyForOneStateOfItsFile)
{
    ErrorCode error = kSuccess;
    // A file that can't be opened is reported through the pointer alone. The global error stays
    // unset, so a caller can go on.
    EXPECT_FALSE(fCopies->OpenCopy(File("none.pwd"), Vq::kSuppressUI, &error));
    EXPECT_EQ(error, kFailure);
    EXPECT_FALSE(ErrorUtils::HasError());

    const PWFile source = SaveSource();
    const InterfacePtr<IImportDocOptions> owner(CreatePageItem({Target(), kPagewellPageItemBoss}));
    // The temporary gives its use back at the end of the statement, so from here on the owner's
    // use alone keeps the copy open.
    EXPECT_TRUE(owner->SetSourceDocument(UsedDocCopy(source, Vq::kSuppressUI).Get()));
    // Another spelling of the same path has to lead to the copy that is already open.
    EXPECT_EQ(UsedDocCopy(File("./source.pwd"), Vq::kSuppressUI).Get(), owner->GetSourceDocument());

    // Saving changes the file, so the copy the owner holds no longer matches and a second one is
    // opened, although the owner keeps the old one.
    EXPECT_EQ(UsedDocCopy(SaveSource("source.pwd", 4), Vq::kSuppressUI).GetPageCount(), 4);
    EXPECT_EQ(UsedDocCopy(SaveSource("source.pwd", 5), Vq::kSuppressUI).GetPageCount(), 5);
    // The copy with 4 pages had no user left when the one with 5 was opened, so it is gone.
    EXPECT_EQ(CountSources(), 2u) << "the owned copy and the newest";

    owner->SetSourceDocument(UsedDocCopy(source, Vq::kSuppressUI).Get());
    // Closes the copy behind the cache's back. The owner's reference has to become null, and the
    // cache must forget the copy so that the next use opens the file again.
    CmdUtils::ProcessCommand(NewCloseDocCmd(GetUIDRef(owner->GetSourceDocument())));
    EXPECT_FALSE(owner->GetSourceDocument());
    EXPECT_EQ(UsedDocCopy(source, Vq::kSuppressUI).GetPageCount(), 5) << "a forgotten copy is opened afresh";

    // This handler is meant for copies of placed pages. Asked to close an ordinary document, it
    // has to leave it open.
    CreateObject<IDocFileHandler>(kPlacedPageDocFileHandlerBoss)->Close(fTarget->GetRoot(), Vq::kSuppressUI);
    EXPECT_TRUE(IsDocumentOpen(fTarget->GetRoot()));
}

TEST_F(PlacedPage, OnlyTheFirstFiveUnusedCopiesAreKeptWhicheverThreadsOpenThem)
{
    // Eight files are three more than the cache keeps once they are unused.
    std::vector<PWFile> files;
    for (int number = 0; number < 8; ++number)
        files.push_back(SaveSource(std::to_string(number)));
    const auto useAll = [&] {
        for (const PWFile& file : files)
            EXPECT_EQ(UsedDocCopy(file, Vq::kSuppressUI).GetPageCount(), 3);
    };
    // Both threads ask for the same files in the same order, so they meet in the cache while
    // copies are being opened.
    std::thread other(useAll);
    useAll();
    // The other thread has to be finished before the copies are counted.
    other.join();
    EXPECT_GT(CountSources(), 5u);
    RunIdleWork();
    EXPECT_EQ(CountSources(), 5u);
    // The files are named 0 to 7. With "4" as the last open document, the five opened first are
    // the ones kept.
    EXPECT_EQ(QueryDocument(QueryDocumentList()->GetDocuments().back().GetDataBase())->GetName(), "4");
}

TEST_F(PlacedPage, LayerChoicesOutlastScriptsAndUpdatesUntilTheLayersChange)
{
    const UIDRef item = Place(SaveSource());
    LayerOptions layers = GetData<ILayerOptions>(item);
    ASSERT_EQ(layers.layers.at(0).name, "Notes");
    layers.layers[0].shown = false;
    // Without this mode an update would be free to take the layer settings from the source again.
    layers.mode = LayerOptions::kKeepChoices;
    SetData<ILayerOptions>(item, layers);

    // Scripts of the first version can read the page number but not set it. The same call with the
    // current version succeeds, and the hidden layer has to stay hidden on the new page.
    EXPECT_EQ(ScriptDispatcher({.version = kFirstScriptVersion})
                  .Set(item, kPageNumberProperty, ScriptData().SetInt32(2))
                  .error,
              kReadOnlyScriptError);
    EXPECT_EQ(ScriptDispatcher().Set(item, kPageNumberProperty, ScriptData().SetInt32(2)).error, kSuccess);
    EXPECT_EQ(Squares(), "left");

    // One more page changes the file but not its layers, so the update keeps the choices and notes
    // just that they differ from the source.
    SaveSource("source.pwd", 4);
    UpdateLinks(Target(), Vq::kSuppressUI);
    EXPECT_EQ(Squares(DrawPreset::kTypical), "left");
    EXPECT_EQ(GetData<ILayerOptions>(item).flags, LayerOptions::kChoicesDiffer);

    const auto source = Document::Open(File("source.pwd"));
    // A new layer means the old choices no longer fit the list. They are dropped, "Notes" shows
    // again, and the flag records the loss.
    AppendLayer(source->GetDataBase(), {.name = "More"});
    source->SaveAs(File("source.pwd"));
    UpdateLinks(Target(), Vq::kSuppressUI);
    EXPECT_EQ(Squares(), "leftright");
    EXPECT_TRUE(GetData<ILayerOptions>(item).flags & LayerOptions::kChoicesLost);
}

TEST_F(PlacedPage, AServerProductHearsOfNoImportAndDrawsPagesWithoutAskingTheUser)
{
    const PWFile source = SaveSource();
    const auto other = Document::New(kSetup);
    const InterfacePtr<ISubject> document(other->GetRoot());
    const InterfacePtr<IObserver> counter = CreateObject<IObserver>(kImportCounterBoss);
    document->AttachObserver(counter, kPageItemProtocol);
    // The product setting is global and the observer belongs to this test, so both are undone even
    // if an assertion ends the test early.
    const ScopeExit restore([&] {
        document->DetachObserver(counter, kPageItemProtocol);
        WLocaleSetting::SetLocale({});
    });
    const std::pair<XoLocaleId::Product, int> cases[] = {
        {XoLocaleId::kLayoutProduct, 1}, {XoLocaleId::kServerProduct, 0}, {XoLocaleId::kUnknownProduct, 0}};
    for (const auto& [product, told] : cases) {
        // The product sits in the high byte of the feature set, hence the shift by 8.
        WLocaleSetting::SetLocale({.featureSet = uint16_t(product << 8)});
        ImportCounter::told = 0;
        // Goes into the other document, where the counter is attached, so placing the page into
        // fTarget below doesn't add to the count.
        PlaceStream(StreamUtil::CreateFileStreamRead(PWFile(fFolder.Write("box.eps", MakeEPS("0 0 9 9 rectfill\n")))),
                    other->GetPage(1), {}, Vq::kSuppressUI);
        EXPECT_EQ(ImportCounter::told, told) << int(product);

        const UIDRef page = Place(source);
        // With neither a rendering nor an open copy, drawing has to open the source by itself and
        // then keep what it rendered.
        InterfacePtr<IEPSDisplayInfo>(page)->SetDisplayListPort(nullptr);
        CloseUnusedSources();
        EXPECT_EQ(Squares(), "leftright") << "drawn live from a copy opened again, " << int(product);
        EXPECT_TRUE(RenderingOf(page));
        // Leaves the page empty, so the next product's squares can't come from this item.
        CmdUtils::ProcessCommand(InterfacePtr<IScrapItem>(page)->GetDeleteCmd());
    }
}

TEST_F(PlacedPage, ADragPlacesOnePageAndLoadsTheNext)
{
    const PWFile source = SaveSource();
    // The ranges are taken in the order given, so page 3 comes before page 1 and the indices are
    // 2, then 0.
    const ScopedImportOptions options(source, {{{3, 3}, {1, 1}}}, Vq::kSuppressUI);
    UtilsBoss::QueryUtils<IPlaceGunUtils>()->ImportAndLoad({Target(), URIOf(source)});
    for (const int32_t expected : {2, 0})
        EXPECT_EQ(PageIndexOf(GraphicOf(PlaceFromGun(fTarget->GetPage(1), {{0, 0}, {20, 10}}).GetRef(0))), expected);
    EXPECT_FALSE(QueryDocument<IPlaceGun>(Target())->IsLoaded());
}

TEST_F(PlacedPage, ACancelledCascadeKeepsThePagesThatWerePlaced)
{
    const PWFile source = SaveSource();
    const ScopedImportOptions options(source, {{{1, 3}}}, Vq::kSuppressUI);
    UtilsBoss::QueryUtils<IPlaceGunUtils>()->ImportAndLoad({Target(), URIOf(source)});
    // The cancel comes while page 2 is being announced. That page is still finished, page 3 is not
    // begun, and the gun is emptied, which gives two children.
    const CancellingUser user("Placing Page 2 of 3");
    PlaceFromGun(fTarget->GetPage(1), {{0, 0}});
    EXPECT_EQ(ErrorUtils::XoGetGlobalErrorCode(), kCancel);
    EXPECT_EQ(GetChildren(fTarget->GetPage(1)).Length(), 2);
    EXPECT_FALSE(QueryDocument<IPlaceGun>(Target())->IsLoaded());
}

TEST_F(PlacedPage, AnInterruptedRenderingIsNotKept)
{
    // The box of 100 points covers the whole page of 40 by 20, so both probed pixels are dark once
    // it is drawn.
    const UIDRef item = Place(SaveSourceShowing("box.eps", MakeEPS("0 0 100 100 rectfill\n")));
    InterfacePtr<IEPSDisplayInfo>(item)->SetDisplayListPort(nullptr);
    CloseUnusedSources();
    {
        // Cancels when the nested file is reached, in the middle of rendering the page. The block
        // ends the cancelling before the next attempt.
        const CancellingUser user("box.eps");
        EXPECT_FALSE(RenderPage(fTarget->GetPage(1), 72, DrawPreset::kHighQuality));
    }
    // Keeping the partial result would show an incomplete page from then on. With nothing kept,
    // the next drawing starts over and stores the full one.
    EXPECT_FALSE(RenderingOf(item));
    EXPECT_EQ(Squares(), "leftright");
    EXPECT_TRUE(RenderingOf(item));
}

TEST_F(PlacedPage, OnlyTheFilesThatThePageLinksBecomeNestedLinks)
{
    const std::string box = MakeEPS("0 0 100 100 rectfill\n");
    for (const bool embeds : {false, true}) {
        const UIDRef item = Place(SaveSourceShowing("box.eps", box, embeds));
        const InterfacePtr<ILink> link(item.Sibling(LinkOf(item)));
        // A linked box is a file that the target's user may have to update, so it gets a child
        // link. An embedded one has no such file.
        EXPECT_EQ(link->GetChildLinks().size(), embeds ? 0u : 1u) << embeds;
    }
}

TEST_F(PlacedPage, TheSourcesXMPPacketComesWithoutWhatItSaysOfItsPages)
{
    const auto packet = [](const std::string& properties) {
        return "<?xpacket begin=\"\"?><rdf:Description>" + properties + "</rdf:Description><?xpacket end=\"r\"?>";
    };
    const std::string tool = "<xmp:CreatorTool>Hand</xmp:CreatorTool>";
    const std::string pages = "<xmp:PageInfo><rdf:Seq/></xmp:PageInfo>";
    const std::string thumbnails = "<xmp:Thumbnails><rdf:Alt/></xmp:Thumbnails>";
    // The percent sign makes the packet a PostScript comment. The property to keep stands between
    // the two to be removed, so both cuts have to end at the right place.
    const PWFile source =
        SaveSourceShowing("box.eps", MakeEPS("0 0 9 9 rectfill\n%" + packet(pages + tool + thumbnails) + "\n"));

    const UIDRef item = Place(source);
    const InterfacePtr<IMetaData> metaData(item.Sibling(GetData<IMetaDataRef>(item)));
    ASSERT_TRUE(metaData);
    // What remains is compared as a whole, so the wrapper around the removed properties has to
    // stay untouched.
    EXPECT_EQ(metaData->GetPacket(), packet(tool));
}

TEST_F(PlacedPage, ANestedFileThatReturnsHasThePageRenderedAgain)
{
    const PWFile source = SaveSourceShowing("box.eps", MakeEPS("0 0 100 100 rectfill\n"));
    // With the box gone, the page is rendered without its file, and that rendering is kept with
    // the item.
    FileUtils::DeleteFile(File("box.eps"));
    const UIDRef item = Place(source);
    ASSERT_TRUE(RenderingOf(item));

    fFolder.Write("box.eps", MakeEPS(""));
    const InterfacePtr<ILink> link(item.Sibling(UtilsBoss::QueryUtils<ILinkUtils>()->FindLink(item)));
    // The nested link reports that its file is there again. The rendering made without it is then
    // out of date and has to be dropped, so that the next drawing makes a new one.
    QueryDocument<ILinkFacade>(Target())->MarkUpToDate(link->GetChildLinks().at(0));
    EXPECT_FALSE(RenderingOf(item));
}

TEST_F(PlacedPage, ClosingADocumentLetsGoOfItsSourcesAndOfWhatWatchesIt)
{
    const PWFile source = SaveSourceShowing("box.eps", MakeEPS("0 0 100 100 rectfill\n"));
    // The missing box is what makes the document watch its nested links, which the last two checks
    // need.
    FileUtils::DeleteFile(File("box.eps"));
    auto shows = Document::New(kSetup);
    {
        const ScopedImportOptions options(source, {{{1, 1}}}, Vq::kSuppressUI);
        PlaceDocument(source, shows->GetPage(1), {}, Vq::kSuppressUI);
    }
    // Without a kept rendering, drawing has to open a copy of the source, so there is one to close
    // later.
    InterfacePtr<IEPSDisplayInfo>(GraphicOf(GetChildren(shows->GetPage(1)).GetRef(0)))->SetDisplayListPort(nullptr);
    ASSERT_TRUE(RenderPage(shows->GetPage(1), 72, DrawPreset::kHighQuality));

    // Fetched before the close, so that the attachments can still be asked about once the document
    // is gone.
    const InterfacePtr<ISubject> application(QueryDocumentList()), document(shows->GetRoot());
    const InterfacePtr<IObserver> copies(fCopies, IID_IPWDCAPPLICATIONOBSERVER),
        links(shows->GetRoot(), IID_IPLACEDPWDCLINKSOBSERVER);
    ASSERT_EQ(CountSources(), 2u) << "the drawn source and the document";
    ASSERT_TRUE(application->IsAttached(copies, IID_IDOCUMENTLIST));
    ASSERT_TRUE(document->IsAttached(links, IID_IDOCUMENT)) << "the box is missing inside the page";

    // An error left by an earlier action must neither stop the close from letting go of the
    // sources nor be changed by it.
    ErrorUtils::XoSetGlobalErrorCode(kCancel);
    CloseDocument(std::move(shows));
    EXPECT_EQ(ErrorUtils::XoGetGlobalErrorCode(), kCancel) << "the error of the verb that ran before";
    ErrorUtils::XoSetGlobalErrorCode(kSuccess);
    EXPECT_FALSE(IsDocumentOpen(document));
    EXPECT_EQ(CountSources(), 0u) << "no copy is left open";
    EXPECT_FALSE(application->IsAttached(copies, IID_IDOCUMENTLIST));
    EXPECT_FALSE(document->IsAttached(links, IID_IDOCUMENT));
    // The lazy attachment is separate from the ordinary one, so it has to be checked and detached
    // on its own.
    EXPECT_FALSE(document->IsAttached(links, IID_ILINKRESOURCE, ISubject::kLazy));
}

TEST_F(PlacedPage, ASourceThatShowsItselfUnderAnotherNameShowsItsPreviewThere)
{
    // Made on disk: self.pwd shows its own page through a link, 10 points to the right, so each level that is drawn
    // live moves the squares by 10. It keeps the stamp that the link remembers.
    const PWFile self = SaveSource("self.pwd", 1);
    // Size and time are fixed so that the file looks unchanged after it is saved again. The size
    // is 1 MiB, and a larger file would be cut.
    const auto keepStamp = [&] {
        std::filesystem::resize_file(self.GetPath(), 1 << 20);
        std::filesystem::last_write_time(self.GetPath(), std::filesystem::file_time_type());
    };
    keepStamp();
    std::filesystem::create_symlink("self.pwd", fFolder.Path("alias.pwd"));
    {
        const auto shows = Document::New(kSetup);
        const ScopedImportOptions options(File("alias.pwd"), {{{1, 1}}}, Vq::kSuppressUI);
        PlaceDocument(File("alias.pwd"), shows->GetPage(1), {10, 0}, Vq::kSuppressUI);
        // Closes the copy opened through the alias before the file under it is overwritten.
        CloseUnusedSources();
        // Saves over the file that the alias points to, so from now on the page shows itself. The
        // page has no squares of its own, just the item at 10.
        shows->SaveAs(self);
    }
    keepStamp();
    const UIDRef item = Place(self);
    const auto inner = [&](DrawPreset preset) {
        const PagePixels pixels = *RenderPage(fTarget->GetPage(1), 72, preset);
        const auto isDark = [&](int x) { return pixels.rgb[size_t(5 * pixels.width + x) * 3] < 100; };
        // The preview has the left square at 0 to 10, so one step to the right puts it at 10 to 20
        // and column 15 is dark. Drawn live once more it would move to 20 to 30, and column 25
        // would be dark instead.
        return isDark(15) && !isDark(25) ? "preview" : isDark(25) ? "drawn once more" : "missing";
    };
    EXPECT_STREQ(inner(DrawPreset::kTypical), "preview") << "in the item's own preview";
    EXPECT_STREQ(inner(DrawPreset::kHighQuality), "preview") << "as the import rendered it";
    // Forces the page to be drawn without the rendering from the import, where following the link
    // again would otherwise go round in a circle.
    InterfacePtr<IEPSDisplayInfo>(item)->SetDisplayListPort(nullptr);
    CloseUnusedSources();
    EXPECT_STREQ(inner(DrawPreset::kHighQuality), "preview") << "drawn afresh";
}

TEST_F(PlacedPage, EffectsAreNotedAndOnlyTransparencyIsRenderedAgainForAFinerPort)
{
    const UIDRef opaque = Place(SaveSourceShowing(
        "blend.eps",
        MakeEPS("true setoverprint 1 0 0 0 setcmykcolor 0 0 9 9 rectfill << /ShadingType 2 /Coords [0 0 9 0]"
                " /ColorSpace /DeviceGray /Function << /FunctionType 2 /Domain [0 1] /N 1 >> >> shfill\n")));
    const UIDRef faint = Place(SaveSourceShowing(
        "faint.svg",
        R"(<svg xmlns="http://www.w3.org/2000/svg" width="9" height="9"><circle r="9" opacity=".5"/></svg>)"));
    const UIDRef mesh = Place(SaveSourceShowing(
        "mesh.eps",
        MakeEPS("<< /ShadingType 4 /ColorSpace /DeviceGray /DataSource [0 0 0 0 0 9 0 .5 0 9 0 1] >> shfill\n")));
    const UIDRef blended = Place(SaveSourceShowing(
        "blended.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" width="9" height="9"><rect width="9" height="9"/>)"
                       R"(<circle r="9" fill="red" style="mix-blend-mode: difference"/></svg>)"));
    // The plates are bits: the cyan fill gives 1 and the gray shading, printed in black, gives 8,
    // together 9. The gray mesh below has 8 alone.
    EXPECT_EQ(GetData<IPlacedContent>(opaque),
              (PlacedContent{.hasOverprint = true, .hasGradient = true, .processPlates = 9}));
    EXPECT_TRUE(GetData<IPlacedContent>(faint).hasTransparency);
    EXPECT_EQ(GetData<IPlacedContent>(mesh), (PlacedContent{.hasGradientMesh = true, .processPlates = 8}));
    EXPECT_EQ(GetData<IPlacedContent>(blended).hasNonInkPreservingBlendModes, true);

    InterfacePtr<IEPSDisplayInfo>(faint)->SetDisplayListPort(nullptr);
    // Holds on to the rendering, so its address can't be reused and an equal pointer really means
    // the same object.
    const Ref<EngineObject> kept = RenderingOf(opaque);
    // The first drawing asks for 72 and gets 200, the lower limit here. Asking for 300 renders
    // again, and 250 keeps the 300, since a finer rendering already serves a coarser port.
    for (const auto& [wanted, rendered] : {std::pair{72, 200}, {300, 300}, {250, 300}}) {
        const auto port = NewGraphicsPort(*MakeRef<DisplayListPort>(), DrawPreset::kHighQuality);
        InterfacePtr<IPortAttributes>(port)->SetOption(kFlattenerResolutionOption, wanted);
        DrawPage(fTarget->GetPage(1), port, DrawPreset::kHighQuality);
        EXPECT_EQ(InterfacePtr<IEPSDisplayInfo>(faint)->GetUserValue(), rendered);
        // This page has no transparency, so its rendering stays the same at every resolution.
        EXPECT_EQ(RenderingOf(opaque), kept.get());
    }
}

} // namespace
