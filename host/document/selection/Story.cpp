// A story that holds characters and inline items, and the selection of text in it.
#include "host/core/DataImplementations.h"
#include "host/document/placing/Placing.h"
#include "host/document/selection/Selection.h"
#include "sdk/document/IDocument.h"
#include "sdk/document/IGeometry.h"
#include "sdk/document/IPathGeometry.h"
#include "sdk/document/IScrapItem.h"
#include "sdk/document/PageItemCommands.h"
#include "sdk/objects/ISubject.h"
#include "sdk/placing/IPlaceBehavior.h"
#include "sdk/placing/IPlaceGun.h"
#include "sdk/session/ISession.h"

namespace {

// Plain text carries kInvalidUID. An inline item takes up one character, whose code is
// kInlineItemCharacter and whose inlineItem is the UID of the item in the frame.
struct Character {
    char16_t code = 0;
    UID inlineItem;

    void ReadWrite(IXoStream* stream) { stream->XferAll(code, inlineItem); }
};

// The origin is in the frame's inner coordinates; Recompose turns it into pasteboard coordinates.
struct Thread {
    XoPoint origin;
    /// Without the return that ends the thread.
    std::vector<Character> characters;

    // The closing return counts, so an empty thread still has length 1 and an index at which to
    // insert into it.
    int32_t Length() const { return static_cast<int32_t>(characters.size()) + 1; }
    void ReadWrite(IXoStream* stream) { stream->XferAll(origin, characters); }
};

// Indices run through the threads end to end, returns included. Threads "ab" and "c" read as
// "ab\rc\r": indices 0 to 2 are the first thread, 3 and 4 the second.
class Story final : public CXoUnknown<IStory> {
public:
    using CXoUnknown::CXoUnknown;

    WideString GetText() const override
    {
        WideString text;
        for (const Thread& thread : fThreads) {
            for (const Character& character : thread.characters)
                text += character.code;
            text += u'\r';
        }
        return text;
    }

    // The range takes in the closing return. In "ab\rc\r" index 4 is offset 1 of the second
    // thread, so start is 3 and the result {3, 5}. An index outside the story gives an empty range
    // at that index.
    RangeData GetThreadRange(int32_t index) const override
    {
        const std::optional<Position> position = Find(index);
        if (!position)
            return {index, index};
        const int32_t start = index - position->offset;
        return {start, start + fThreads[position->thread].Length()};
    }

    void AppendThread(const WideString& text, const XoPoint& origin) override
    {
        PreDirty();
        Thread& thread = fThreads.emplace_back(Thread{origin, {}});
        for (const char16_t code : text)
            thread.characters.push_back({code, kInvalidUID});
    }

    bool InsertInlineItem(int32_t index, UID item) override
    {
        // The index is checked before the item joins the hierarchy, and the character goes in
        // after that has succeeded, so a refusal leaves the text as it was. At the index of a
        // return the item becomes the last character before it.
        const std::optional<Position> position = Find(index);
        if (!position || !InterfacePtr<IHierarchy>(this)->Add(item))
            return false;
        PreDirty();
        std::vector<Character>& characters = fThreads[position->thread].characters;
        characters.insert(characters.begin() + position->offset, {kInlineItemCharacter, item});
        return true;
    }

    void Delete(const RangeData& range) override
    {
        // Goes from back to front, since a deletion shifts the indices behind it. Returns are
        // passed over, so threads never merge: deleting {1, 4} from "ab\rc\r" removes c, keeps the
        // return, removes b and leaves "a\r\r".
        for (int32_t index = range.end; index-- > range.start;) {
            const std::optional<Position> position = Find(index);
            if (position && position->offset + 1 < fThreads[position->thread].Length())
                DeleteCharacter(*position);
        }
    }

    void Recompose() override
    {
        const auto geometry = UtilsBoss::QueryUtils<IGeometryUtils>();
        for (const Thread& thread : std::vector(fThreads)) {
            // Characters other than inline items take no room here: items stand side by side from
            // the thread's origin. With the pen at x 100, items 30 and 20 wide land at 100 and
            // 130.
            XoPoint pen = InnerToPasteboardMatrix(this).Transform(thread.origin);
            for (const Character& character : thread.characters) {
                if (const UIDRef item = InlineItemOf(character)) {
                    geometry->MoveItemTo(item, pen);
                    pen.x += geometry->GetItemBounds(item).Width();
                }
            }
        }
    }

    void ReadWrite(IXoStream* stream) { stream->Xfer(fThreads); }

private:
    struct Position {
        size_t thread = 0;
        int32_t offset = 0;
    };

    std::optional<Position> Find(int32_t index) const
    {
        // Takes the length of a thread passed off the index until it falls inside one: with
        // lengths 3 and 2, index 4 becomes 1 in the second thread. A negative index, or one past
        // the last return, finds nothing.
        for (size_t thread = 0; index >= 0 && thread < fThreads.size(); index -= fThreads[thread++].Length())
            if (index < fThreads[thread].Length())
                return Position{thread, index};
        return std::nullopt;
    }

    /// Null also when the item has left the frame.
    UIDRef InlineItemOf(const Character& character) const
    {
        const UIDRef item = GetUIDRef(this).Sibling(character.inlineItem);
        return GetParent(item) == GetUIDRef(this) ? item : UIDRef();
    }

    void DeleteCharacter(const Position& position)
    {
        PreDirty();
        std::vector<Character>& characters = fThreads[position.thread].characters;
        // Looked up before the erase, while the character still exists. Null for an item that has
        // left the frame, which therefore survives the loss of its character. The delete command
        // runs last, when the story no longer names the item.
        const InterfacePtr<IScrapItem> item(InlineItemOf(characters[position.offset]));
        characters.erase(characters.begin() + position.offset);
        if (item)
            CmdUtils::ProcessCommand(item->GetDeleteCmd());
    }

    std::vector<Thread> fThreads;
};

/// The story is the `IUIDRefData` of its boss.
class TextTarget final : public CXoUnknown<ITextTarget> {
public:
    using CXoUnknown::CXoUnknown;

    InterfacePtr<IStory> QueryStory() const override { return InterfacePtr<IStory>(GetData<IUIDRefData>(this)); }
    InterfacePtr<ITextRange> QueryRange() const override { return InterfacePtr<ITextRange>(this); }
};

class TextEditCheck final : public CXoUnknown<ITextEditCheck> {
public:
    using CXoUnknown::CXoUnknown;

    bool CanInsert() const override
    {
        const InterfacePtr<IStory> story = InterfacePtr<ITextTarget>(this)->QueryStory();
        return story && !GetLayerOf(GetUIDRef(story)).locked;
    }
};

class TextPlaceBehavior final : public CXoUnknown<IPlaceBehavior> {
public:
    using CXoUnknown::CXoUnknown;

    /// A selection takes items, but is never placed itself.
    UIDList ProcessPlace(const Gesture&, AfterPlace*) override
    {
        ErrorUtils::SetFirstError(kFailure);
        return {};
    }

    bool CanReplace() const override { return InterfacePtr<ITextEditCheck>(this)->CanInsert(); }

    UID ProcessReplace(const UIDRef& item, AfterPlace* afterPlace, PlaceFrom) override
    {
        // Set before anything can fail, so the caller is told to stop after a refusal too.
        if (afterPlace)
            *afterPlace = kStopPlacing;
        const ScopedSequence sequence("Place");
        const InterfacePtr<IStory> story = InterfacePtr<ITextTarget>(this)->QueryStory();
        // CanReplace is true only with a story, so a null one is not used here, nor below, where a
        // null graphic ends the test first.
        const UIDRef graphic = CanReplace() ? PutOnPage(item, GetUIDRef(story), {}) : UIDRef();
        // An item with IGraphicBoundsData enters the text by way of its parent, another item as
        // itself.
        const UID frame = (InterfacePtr<IGraphicBoundsData>(item) ? GetParent(item) : item).GetUID();
        if (!graphic || !story->InsertInlineItem(GetData<ITextRange>(this).start, frame)) {
            ErrorUtils::SetFirstError(kFailure);
            return kInvalidUID;
        }
        // Comes after the insertion, because Recompose finds the items to move through their
        // characters.
        story->Recompose();
        DropFromGun(item);
        return ErrorUtils::HasError() ? kInvalidUID : frame;
    }
};

class TextEditUtils final : public CXoUnknown<ITextEditUtils> {
public:
    using CXoUnknown::CXoUnknown;

    void DeleteText(IStory* story, const RangeData& range) override
    {
        const ScopedSequence sequence("Delete");
        story->Delete(range);
    }

    void AnnounceEdit(IDataBase* database) override
    {
        QueryDocument<ISubject>(database)->Change(kTextFrameBoss, IID_ISTORY);
    }
};

using TextRange = TransientData<ITextRange>;

// The strings given to Host in the table below are these names; rename both together.
HOST_IMPLEMENTATION(Story);
HOST_IMPLEMENTATION(TextTarget);
HOST_IMPLEMENTATION(TextRange);
HOST_IMPLEMENTATION(TextEditCheck);
HOST_IMPLEMENTATION(TextPlaceBehavior);
HOST_IMPLEMENTATION(TextEditUtils);

const BossTable kBosses{
    Boss(kTextFrameBoss, kSplineItemBoss, {{IID_ISTORY, Host("Story")}}),
    Boss(kTextSelectionBoss, {{IID_ITEXTTARGET, Host("TextTarget")},
                              {IID_IUIDREFDATA, Host("UIDRefData")},
                              {IID_ITEXTRANGE, Host("TextRange")},
                              {IID_ITEXTEDITCHECK, Host("TextEditCheck")},
                              {IID_IPLACEBEHAVIOR, Host("TextPlaceBehavior")}}),
    AddTo(kUtilsBoss, {{IID_ITEXTEDITUTILS, Host("TextEditUtils")}}),
};

} // namespace

UIDRef CreateTextFrame(const UIDRef& page, const XoRect& bounds, const WideString& text,
                       const std::vector<WideString>& cells)
{
    const ScopedSequence sequence("New Text Frame");
    const UIDRef frame = CreatePageItem({page.GetDataBase(), kTextFrameBoss});
    if (UtilsBoss::QueryUtils<IHierarchyUtils>()->AddToHierarchy(frame, page.GetUID()) != kSuccess)
        return {};
    UtilsBoss::QueryUtils<IFrameCreationUtils>()->MakeRectanglePath(InterfacePtr<IPathGeometry>(frame), bounds);

    const InterfacePtr<IStory> story(frame);
    story->AppendThread(text, bounds.LeftTop());
    XoPoint origin{bounds.left, bounds.top + bounds.Height() / 2};
    for (const WideString& cell : cells) {
        story->AppendThread(cell, origin);
        // Cells share the width equally: bounds 300 wide and 100 high from (0, 0) with three cells
        // give origins (0, 50), (100, 50) and (200, 50).
        origin.x += bounds.Width() / static_cast<XoReal>(cells.size());
    }
    return frame;
}
