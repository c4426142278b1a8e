// host/document/selection is what the user has selected in a document, with just enough of a story to select text in.
#pragma once

#include "sdk/selection/Selections.h"
#include "sdk/selection/TextSelection.h"

/// The selection in a view of a document. While it lives it is the active context; at first nothing is selected.
class Selection {
public:
    explicit Selection(IDataBase* database);
    Selection(const Selection&) = delete;
    Selection& operator=(const Selection&) = delete;
    ~Selection();

    /// A suite of the abstract selection, or null.
    template <class Suite>
    InterfacePtr<Suite> QuerySuite() const
    {
        return InterfacePtr<Suite>(fAbstract);
    }

    /// Each of these replaces what was selected.
    void SelectItems(const UIDList& items);
    void SelectText(const UIDRef& story, const RangeData& range);
    /// The stand-in notes only the kind of these two, since no suite asks which cells or elements they are.
    void SelectTableCells();
    void SelectStructure();
    /// A concrete selection of a kind of a plug-in's own.
    void Select(const InterfacePtr<IXoUnknown>& selection);
    /// Selects the structure as well as what is selected, as the structure view does with tagged content.
    void ExtendToStructure();

    /// The selected range; nothing unless text is selected.
    std::optional<RangeData> GetTextRange() const;

private:
    InterfacePtr<IXoUnknown> fAbstract;
    IXoUnknown* fFormerContext;
};

/// Makes a text frame on a page, with `cells` as a table of one row across its lower half.
UIDRef CreateTextFrame(const UIDRef& page, const XoRect& bounds, const WideString& text,
                       const std::vector<WideString>& cells = {});
