/*
 * Holds the default font size, colour, swatch and tint of math, both for the session and for a
 * document. A command carries a set of values, copies them into the preferences of the database
 * its item list belongs to, and then notifies the session's subject. A responder gives a new
 * document its first values from the session while the document is being made.
 */
#include "components/pageitems/eps/model/StoredReference.h"
#include "components/pageitems/svg/MathML/IMathMLAppliedColorData.h"
#include "components/pageitems/svg/MathML/IMathMLPropsDefaults.h"
#include "components/pageitems/svg/MathML/markup/MathSize.h"
#include "plugin/ImplementationRegistration.h"
#include "sdk/commands/Command.h"
#include "sdk/document/IDocument.h"
#include "sdk/objects/ISubject.h"
#include "sdk/objects/Services.h"
#include "sdk/session/ISession.h"
#include "sdk/streams/IXoStream.h"

#include <algorithm>

namespace {

constexpr int32_t kStoredComponents = 3;

class MathMLPropsDefaults final : public CXoUnknown<IMathMLPropsDefaults> {
public:
    using CXoUnknown::CXoUnknown;

    void SetFontSize(XoReal size) override { SetIfChanged(fFontSize, size); }
    XoReal GetFontSize() const override { return fFontSize; }
    const VqVector<XoReal>& GetColor() const override { return fColor; }

    void SetColor(const VqVector<XoReal>& color) override
    {
        // Compares with NearlyEqual so that mere rounding differences do not count as a change.
        // Colours with different numbers of components are never equal here.
        if (!std::equal(color.begin(), color.end(), fColor.begin(), fColor.end(), NearlyEqual))
            SetIfChanged(fColor, color);
    }

    void SetSwatchUID(UID swatch) override { SetIfChanged(fSwatch, swatch); }

    UID GetSwatchUID() const override
    {
        // A swatch is given out only by a document's workspace and by the command that carries new
        // values. On any other boss the answer is kInvalidUID, whatever fSwatch holds.
        const ClassID boss = GetClass(this);
        return boss == kDocWorkspaceBoss || boss == kSetMathMLPropsDefaultsCmdBoss ? StoredSwatch(this, fSwatch)
                                                                                   : kInvalidUID;
    }

    void SetTint(XoReal tint) override { SetIfChanged(fTint, tint); }
    XoReal GetTint() const override { return fTint; }

    void ReadWrite(IXoStream* stream)
    {
        // The count is stored, but there are always three components.
        int32_t count = kStoredComponents;
        // Works on a copy cut or filled up to three components, so that data() has room for
        // exactly what XferRealNumber moves, whatever length SetColor was given. The count read
        // from the stream is not used afterwards.
        VqVector<XoReal> color = fColor;
        color.resize(kStoredComponents);
        stream->XferAll(fFontSize, fSwatch, fTint, count);
        stream->XferRealNumber(color.data(), kStoredComponents);
        if (stream->IsReading())
            fColor = color;
    }

private:
    XoReal fFontSize = MathMarkup::kDefaultFontSize;
    VqVector<XoReal> fColor = VqVector<XoReal>(kStoredComponents);
    UID fSwatch;
    XoReal fTint = IMathMLAppliedColorData::kFullTint;
};

class SetMathMLPropsDefaultsCmd final : public Command {
public:
    using Command::Command;

private:
    void Do() override
    {
        // The database of the item list decides whose defaults change. Without such preferences
        // there, the command fails and changes nothing.
        const auto defaults = QueryPreferences<IMathMLPropsDefaults>(fItemList.GetDataBase());
        if (!defaults)
            return ErrorUtils::XoSetGlobalErrorCode(kFailure);
        defaults->CopyFrom(InterfacePtr<IMathMLPropsDefaults>(this));
    }

    void DoNotify() override
    {
        QuerySession<ISubject>()->Change(GetClass(this), IID_IMATHMLPROPSDEFAULTS, static_cast<ICommand*>(this));
    }
};

/// Gives a new document the session's font size and colour.
class MathMLPropsDefsNewDocSignalResponder final : public CResponder {
public:
    using CResponder::CXoUnknown;

    void Respond(ISignalMgr* signal) override
    {
        const auto ofDocument =
            QueryPreferences<IMathMLPropsDefaults>(GetData<IDocumentSignalData>(signal).GetDataBase());
        // Other signals, and documents without these defaults, are left alone.
        if (signal->GetServiceID() != kDuringNewDocSignal || !ofDocument)
            return;
        const auto ofSession = QuerySessionPreferences<IMathMLPropsDefaults>();
        // Only these two values are passed on. The session's GetSwatchUID has no valid swatch to
        // offer, and a UID counts only within its own database.
        ofDocument->SetFontSize(ofSession->GetFontSize());
        ofDocument->SetColor(ofSession->GetColor());
    }
};

} // namespace

REGISTER_PERSISTENT_IMPLEMENTATION(MathMLPropsDefaults, kMathMLPropsDefaultsImpl);
REGISTER_IMPLEMENTATION(SetMathMLPropsDefaultsCmd, kSetMathMLPropsDefaultsCmdImpl);
REGISTER_IMPLEMENTATION(MathMLPropsDefsNewDocSignalResponder, kMathMLPropsDefsNewDocSignalResponderImpl);
