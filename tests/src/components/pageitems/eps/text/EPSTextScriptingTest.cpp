// What scripts that the command cannot send see of text items: collections, locked layers and older senders.
#include "components/pageitems/eps/model/IEPSAttributes.h"
#include "components/pageitems/eps/text/EPSTextScriptID.h"
#include "host/document/Document.h"
#include "host/script/ScriptDispatcher.h"
#include "sdk/document/IDocument.h"
#include "sdk/document/IHierarchy.h"
#include "tests/support/HostTest.h"
#include "tests/support/Pagewell.h"
#include "tests/support/SampleEPS.h"

namespace {

ScriptData Numbers(const std::vector<ScriptData>& values)
{
    return ScriptData().SetList(values);
}

ScriptData Number(XoReal value)
{
    return ScriptData().SetXoReal(value);
}

/// A page with a text item of its own, a QR code, and a group of a text item, a path and another text item, as a
/// paste of PostScript makes them.
class EPSTextScripting : public HostTest {
protected:
    // The QR code and the group come after the first item, so the page holds three items of which
    // one is text. The document is opened last, because it has to contain what the command has
    // already pasted.
    EPSTextScripting()
    {
        // Each call overwrites the same file. The command prints the ID of the new item, which
        // std::stoi turns into a number; it throws when the output does not begin with one.
        const auto paste = [&](const std::string& art) {
            fCommand.folder.Write("clip.eps", MakeEPS(art));
            return std::stoi(fCommand.Run({"paste", "clip.eps"}));
        };
        fAlone = paste("/Helvetica-Bold 40 selectfont 10 30 moveto (HIH) show");
        fCommand.Run({"qr", "text", "hi"});
        fGroup = paste("/Helvetica-Bold 40 selectfont 10 30 moveto (A) show 0 0 50 50 rectfill 10 60 moveto (B) show");
        fDocument = Document::Open(PWFile(fCommand.DocumentPath()));
    }

    UIDRef Item(int32_t id) const { return fDocument->GetItem(id); }
    UIDRef ElementOf(const UIDRef& parent, int32_t index) const
    {
        return GetUIDRef(fScripts.GetElement(parent, kEPSTextObject, index).value.QueryObject());
    }
    // Reads the attribute itself and not the script property, so a check of what a script did does
    // not lean on the property under test.
    XoRect StoredBounds(const UIDRef& item) const { return InterfacePtr<IEPSAttributes>(item)->GetBounds(); }

    const Pagewell fCommand{{"--size", "100x100"}};
    int32_t fAlone = 0;
    int32_t fGroup = 0;
    std::unique_ptr<Document> fDocument;
    const ScriptDispatcher fScripts;
};

TEST_F(EPSTextScripting, TextItemsAreTakenByIndexFromTheFrontOrTheBackOfTheirParent)
{
    const UIDRef page = fDocument->GetPage(1);
    const UIDRef group = Item(fGroup);
    const UIDList children = GetChildren(group);
    // An assertion that ends the test, since the references to children 0 and 2 below need three
    // children.
    ASSERT_EQ(children.Length(), 3);
    const UIDRef first = children.GetRef(0), last = children.GetRef(2);

    // One and not three: the QR code is of another kind, and the two text items in the group
    // belong to the group, not to the page.
    EXPECT_EQ(fScripts.GetElements(page, kEPSTextObject).size(), 1u);
    EXPECT_EQ(ElementOf(page, 0), Item(fAlone));
    EXPECT_EQ(ElementOf(page, -1), Item(fAlone));
    EXPECT_EQ(fScripts.GetElements(group, kEPSTextObject).size(), 2u);
    // Only text items are counted, so index 1 is the group's third child, past the path between
    // them. Negative indices count from the back: -1 is the last and -2, of two items, the first.
    const std::pair<int32_t, UIDRef> cases[] = {{0, first}, {1, last}, {-1, last}, {-2, first}};
    for (const auto& [index, expected] : cases)
        EXPECT_EQ(ElementOf(group, index), expected) << index;
    // With two items the valid indices run from -2 to 1, so these are the first ones past either
    // end.
    for (const int32_t index : {2, -3})
        EXPECT_EQ(fScripts.GetElement(group, kEPSTextObject, index).error, kFailure) << index;
}

TEST_F(EPSTextScripting, ValuesOfTheWrongFormChangeNothing)
{
    const UIDRef item = Item(fAlone);
    const XoRect bounds = StoredBounds(item);
    // Two of the lists begin with good values and end with a bad one, so a setter that stored
    // values while it was still reading them would be caught by the checks after the loop.
    const std::pair<ScriptID, ScriptData> cases[] = {
        {kEPSTextBoundsProperty,
         Numbers({Number(1), Number(2), Number(3), ScriptData().SetXoString(XoString::Plain("four"))})},
        {kEPSTextBoundsProperty, Number(4)},
        {kDashAndGapProperty, Numbers({Number(2), ScriptData().SetBoolean(true)})},
        {kDashAndGapProperty, Number(2)},
        {kStrokeTypeProperty, ScriptData().SetEnumeration(FourCC("nada"))},
    };
    for (const auto& [property, value] : cases)
        EXPECT_EQ(fScripts.Set(item, property, value).error, kInvalidScriptValueError) << property;
    EXPECT_EQ(StoredBounds(item), bounds);
    // Still empty, so the 2 that led the half-good list of dashes was not kept.
    EXPECT_EQ(fScripts.Get(item, kDashAndGapProperty).value.GetType(), ScriptData::kEmpty);
    // Text data that is no stream is passed over.
    EXPECT_EQ(fScripts.Set(item, kEPSTextDataProperty, Number(1)).error, kSuccess);
    EXPECT_EQ(StoredBounds(item), bounds);
}

TEST_F(EPSTextScripting, AnItemOnALockedLayerKeepsItsStoredBounds)
{
    const UIDRef item = Item(fAlone);
    const XoRect bounds = StoredBounds(item);
    const ScriptData moved = Numbers({Number(0), Number(0), Number(50), Number(50)});
    // Replaces all the data of the first layer in the document's list; fields that are not named
    // take their defaults.
    SetData<ILayer>(item.Sibling(GetData<ILayerList>(fDocument->GetRoot()).front()), {.locked = true});
    EXPECT_EQ(fScripts.Set(item, kEPSTextBoundsProperty, moved).error, kItemLockedScriptError);
    EXPECT_EQ(StoredBounds(item), bounds);

    // Default data unlocks the layer again. The same value is then accepted, which shows that the
    // lock alone caused the refusal.
    SetData<ILayer>(item.Sibling(GetData<ILayerList>(fDocument->GetRoot()).front()), {});
    EXPECT_EQ(fScripts.Set(item, kEPSTextBoundsProperty, moved).error, kSuccess);
    EXPECT_EQ(StoredBounds(item), (XoRect{0, 0, 50, 50}));
}

TEST_F(EPSTextScripting, SendersThatCannotCarryStreamsGetNoTextDataAndOldOnesGetPlainDashes)
{
    const UIDRef item = Item(fAlone);
    const ScriptDispatcher streamless({.carriesStreams = false});
    EXPECT_EQ(streamless.Get(item, kEPSTextDataProperty).error, kNotApplicableScriptError);
    const ScriptData data = fScripts.Get(item, kEPSTextDataProperty).value;
    // The ordinary sender gets a real stream, so the refusal that follows is due to the sender and
    // not to the value.
    ASSERT_EQ(data.GetType(), ScriptData::kStream);
    EXPECT_EQ(streamless.Set(item, kEPSTextDataProperty, data).error, kNotApplicableScriptError);
    EXPECT_EQ(streamless.Get(item, kEPSTextBoundsProperty).error, kSuccess);

    ASSERT_EQ(fScripts.Set(item, kDashAndGapProperty, Numbers({Number(3), Number(1)})).error, kSuccess);
    // The same stored dashes are read as two versions of senders: the newer gets lengths with a
    // unit, the first version plain numbers. GetUnit reads 3 from both forms.
    for (const auto& [version, type] :
         {std::pair(kQV2ScriptVersion, ScriptData::kUnit), std::pair(kFirstScriptVersion, ScriptData::kReal)}) {
        ScriptData::List dashes;
        ASSERT_EQ(ScriptDispatcher({.version = version}).Get(item, kDashAndGapProperty).value.GetList(&dashes),
                  kSuccess);
        ASSERT_EQ(dashes.size(), 2u);
        EXPECT_EQ(dashes[0].GetType(), type) << version;
        XoReal length = 0;
        EXPECT_EQ(dashes[0].GetUnit(&length, ScriptUnit::kStrokeLength), kSuccess);
        EXPECT_EQ(length, 3);
    }
}

} // namespace
