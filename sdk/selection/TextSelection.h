// Stories, and the selection of text in one.
#pragma once

#include "sdk/objects/DataInterfaces.h"
#include "sdk/selection/SelectionID.h"

#include <algorithm>

/// Characters from `start` up to, and without, `end`; a caret when both are equal.
struct RangeData {
    int32_t start = 0;
    int32_t end = 0;

    /// Keeps the range among the characters of `other`, before its last.
    void ClipTo(const RangeData& other)
    {
        const int32_t last = std::max(other.start, other.end - 1);
        start = std::clamp(start, other.start, last);
        end = std::clamp(end, start, last);
    }
    bool operator==(const RangeData&) const = default;
};

/// The text of a text frame. It runs in threads, each ended by a return: the main text, then the cells of its table.
/// The stand-in sets no type: only inline items take room, side by side from the top left of their thread.
class IStory : public IXoUnknown {
public:
    static constexpr XoIID kDefaultIID = IID_ISTORY;
    /// Stands in the text for an inline item.
    static constexpr char16_t kInlineItemCharacter = 0xFFFC;

    virtual WideString GetText() const = 0;
    /// The thread that holds a character; beyond the story, the empty range at `index`.
    virtual RangeData GetThreadRange(int32_t index) const = 0;

    /// Adds a thread that begins at a point of the frame's inner coordinates.
    virtual void AppendThread(const WideString& text, const XoPoint& origin) = 0;
    /// Makes an item a child of the frame, anchored before that character. False beyond the story.
    virtual bool InsertInlineItem(int32_t index, UID item) = 0;
    /// Deletes characters with their inline items, but never the end of a thread.
    virtual void Delete(const RangeData& range) = 0;
    /// Moves the inline items to where their characters are now.
    virtual void Recompose() = 0;
};

/// What is selected in a story. Its boss has an `IPlaceBehavior`, which anchors an item at the range's start.
using ITextRange = IData<RangeData, IID_ITEXTRANGE.value>;

/// On the text selection.
class ITextTarget : public IXoUnknown {
public:
    static constexpr XoIID kDefaultIID = IID_ITEXTTARGET;

    /// Null when the story has been deleted.
    virtual InterfacePtr<IStory> QueryStory() const = 0;
    virtual InterfacePtr<ITextRange> QueryRange() const = 0;
};

/// On the text selection.
class ITextEditCheck : public IXoUnknown {
public:
    static constexpr XoIID kDefaultIID = IID_ITEXTEDITCHECK;

    /// Whether the user may insert there: the story exists and its layer is not locked.
    virtual bool CanInsert() const = 0;
};

class ITextEditUtils : public IXoUnknown {
public:
    static constexpr XoIID kDefaultIID = IID_ITEXTEDITUTILS;

    /// Deletes text in a sequence of its own.
    virtual void DeleteText(IStory* story, const RangeData& range) = 0;
    /// Tells the document's subject, under the protocol `IID_ISTORY`, that text has been edited.
    virtual void AnnounceEdit(IDataBase* database) = 0;
};

class ITextSelectionUtils : public IXoUnknown {
public:
    static constexpr XoIID kDefaultIID = IID_ITEXTSELECTIONUTILS;

    /// Selects text in the view of that context; see `IHostContextUtils`.
    virtual void SelectText(const UIDRef& story, const RangeData& range, IXoUnknown* context) = 0;
};
