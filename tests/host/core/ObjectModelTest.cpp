/*
 * Exercises the object model on a small in-memory database whose objects are notes of a boss made
 * up here. Changes run inside nested sequences, and the tests read values back through the
 * interfaces to see what undo, abort, copy and deletion leave. Further tests send objects and
 * bytes through files and streams, and query the service registry and string conversion.
 */
#include "components/pageitems/eps/EPSID.h"
#include "components/pageitems/svg/MathML/MathMLID.h"
#include "components/pageitems/svg/SVGID.h"
#include "host/core/DataBaseFile.h"
#include "host/core/History.h"
#include "sdk/document/DocumentID.h"
#include "sdk/objects/ISubject.h"
#include "sdk/objects/Services.h"
#include "sdk/placing/PlacingID.h"
#include "sdk/sources/SourcesID.h"
#include "sdk/streams/StreamUtil.h"
#include "tests/support/HostTest.h"

using namespace std::literals;

namespace {

constexpr ClassID kNoteBoss{0x7FFF0001};
constexpr XoIID IID_IBACKLINK{0x7FFF0001};

// Both links hold a UID, but IID_IUIDDATA owns the object that it names, so copying and deleting
// follow it, while IID_IBACKLINK merely refers.
const BossTable kBosses{
    Boss(kNoteBoss, {{IID_IINTDATA, Host("IntData")},
                     {IID_IUIDDATA, Host("OwnedUIDData")},
                     {IID_IBACKLINK, Host("UIDData")},
                     {IID_ISUBJECT, Host("Subject")}}),
};

class ObjectModel : public HostTest {
protected:
    UIDRef NewNote() { return {&fDataBase, fDataBase.NewUID(kNoteBoss)}; }
    // A fresh note reads 0, which the undo test relies on.
    int32_t Number() const { return GetData<IIntData>(fRoot); }

    // Must stay above fRoot, whose initializer already creates a note in it.
    DataBase fDataBase;
    const UIDRef fRoot = NewNote();
};

TEST_F(ObjectModel, EveryRowOfTheBossTablesCanBeInstantiated)
{
    EXPECT_THAT(ClassRegistry::Instance().FindFaults(), testing::IsEmpty());
}

TEST_F(ObjectModel, UndoAndRedoReverseChangesCreationAndDeletion)
{
    // Made and set to 7 outside a sequence, so undo brings it back with 7 and can't take it away.
    const UIDRef doomed = NewNote();
    SetData<IIntData>(doomed, 7);
    UIDRef made;
    {
        const ScopedSequence sequence("Edit");
        SetData<IIntData>(fRoot, 1);
        made = fRoot.Sibling(CmdUtils::NewUID(&fDataBase, kNoteBoss));
        SetData<IIntData>(made, 5);
        SetData<IIntData>(fRoot, 2);
        SetData<IIntData>(doomed, 8);
        fDataBase.DeleteUID(doomed.GetUID());
    }
    {
        // This change joins the step before it: the name stays "Edit", one undo takes the number
        // from 3 to 0, and a second finds nothing to undo.
        const CmdUtils::AutoUndoSequencePtr automatic(&fDataBase);
        SetData<IIntData>(fRoot, 3);
    }
    EXPECT_EQ(History::GetUndoName(), "Edit");
    // The second round shows that a redone step can be undone again with the same objects.
    for (int round = 0; round < 2; ++round) {
        ASSERT_TRUE(History::Undo());
        EXPECT_FALSE(History::Undo());
        EXPECT_EQ(Number(), 0);
        EXPECT_EQ(GetData<IIntData>(doomed), 7);
        EXPECT_FALSE(GetClass(made));
        ASSERT_TRUE(History::Redo());
        EXPECT_EQ(Number(), 3);
        EXPECT_EQ(GetData<IIntData>(made), 5);
        EXPECT_FALSE(GetClass(doomed));
    }
}

TEST_F(ObjectModel, ASequenceThatFailsIsAbortedOrThrowsLeavesNothing)
{
    // A sequence can fail in three ways: an error code standing when it ends, an explicit abort,
    // or an exception passing through it.
    const std::function<void(ScopedSequence&)> endings[] = {
        [](ScopedSequence&) { ErrorUtils::XoSetGlobalErrorCode(kFailure); },
        [](ScopedSequence& sequence) { sequence.Abort(); },
        [](ScopedSequence&) { throw ErrorCodeException(kFailure); },
    };
    const ScopedSequence outer;
    SetData<IIntData>(fRoot, 1);
    for (const auto& ending : endings) {
        try {
            // Declared inside the try block so that it has ended, and rolled back, before the
            // checks below.
            ScopedSequence inner;
            SetData<IIntData>(fRoot, 2);
            NewNote();
            ending(inner);
        } catch (const ErrorCodeException&) {
        }
        TakeErrorMessage();
        // Only the inner sequence is undone: the outer one's 1 remains, and of the objects only
        // fRoot, without the note made in between.
        EXPECT_EQ(Number(), 1);
        EXPECT_EQ(fDataBase.GetObjects().size(), 1u);
    }
}

TEST_F(ObjectModel, ACopyTakesWhatItOwnsAndPointsBackAtItself)
{
    const UIDRef owner = NewNote(), owned = NewNote();
    // The owner owns one note, which points back at it, and itself points at fRoot, outside what
    // is copied.
    SetData<IUIDData>(owner, owned.GetUID());
    SetData<IUIDData>(owned, owner.GetUID(), IID_IBACKLINK);
    SetData<IUIDData>(owner, fRoot.GetUID(), IID_IBACKLINK);

    const UIDRef copy = fRoot.Sibling(fDataBase.CopyObject(owner));
    // Deleting the original first shows that the copy has an owned note of its own.
    fDataBase.DeleteObject(owner.GetUID());
    EXPECT_FALSE(GetClass(owned));
    EXPECT_EQ(GetData<IUIDData>(copy, IID_IBACKLINK), fRoot.GetUID());
    // From the copy to its owned note and back: a link within the copied set is redirected to the
    // copy, while the one to fRoot above is kept.
    EXPECT_EQ(GetData<IUIDData>(copy.Sibling(GetData<IUIDData>(copy)), IID_IBACKLINK), copy.GetUID());
}

TEST_F(ObjectModel, LazyObserversHearOnlyOfChangesThatLast)
{
    struct Listener : CObserver {
        Listener() : CObserver(nullptr) {}
        void Update(ClassID, ISubject*, XoIID, void*) override { heard += "now "; }
        void LazyUpdate(ISubject*, XoIID, const LazyNotificationData*) override { heard += "later "; }
        std::string heard;
    } listener;
    const InterfacePtr<ISubject> subject(fRoot);
    // The same listener is attached twice, for immediate and for lazy notice, and only for
    // IID_IINTDATA, so the IID_IBOOLDATA change is not heard.
    subject->AttachObserver(&listener, IID_IINTDATA);
    subject->AttachObserver(&listener, IID_IINTDATA, ISubject::kLazy);
    {
        const ScopedSequence outer;
        subject->Change(kNoteBoss, IID_IINTDATA);
        subject->Change(kNoteBoss, IID_IBOOLDATA);
        ScopedSequence inner;
        subject->Change(kNoteBoss, IID_IINTDATA);
        inner.Abort();
    }
    // Each of the two integer changes is heard at once, even the one later aborted; only the outer
    // one lasts and gives a "later".
    EXPECT_EQ(listener.heard, "now now later ");
}

TEST_F(ObjectModel, StreamObjectsSurviveSaveAndRead)
{
    const UID object = fDataBase.NewUID(kStreamObjectBoss);
    // The sv literal carries its length, so the zero byte in the middle is part of the data.
    StreamUtil::CreateDBStreamWrite(&fDataBase, object)->Write("a\0b"sv);
    const PWFile file(fFolder.Path("file:x"));
    DataBaseFile::Save(fDataBase, file);
    const auto read = DataBaseFile::Read(file);
    EXPECT_EQ(StreamUtil::CreateDBStreamRead(read.get(), object)->ReadBytes(), "a\0b"sv);
    // Numbering must go on above the UIDs that were read, or a new object would take the place of
    // a stored one.
    EXPECT_GT(read->NewUID(kNoteBoss), object);
}

TEST_F(ObjectModel, StreamsSwapFailAndNeverTrustACount)
{
    // Big-endian data: 0x1234, a count of 0x7FFFFFFF, one whole element of 1, and a lone byte. The
    // list must grow as elements arrive, since reserving by the count would ask for about 8 GB;
    // the stream fails at the cut-off second element.
    const auto stream =
        StreamUtil::CreateFileStreamRead(PWFile(fFolder.Write("f", "\x12\x34\x7F\xFF\xFF\xFF\0\0\0\1z"sv)));
    uint16_t number = 0;
    std::vector<int32_t> list;
    stream->SetSwapping(true);
    stream->XferAll(number, list);
    EXPECT_EQ(number, 0x1234);
    EXPECT_THAT(list, testing::ElementsAre(1));
    EXPECT_TRUE(stream->HasFailed());

    // Each write to /dev/full fails for want of space. A buffered write may notice only when
    // flushed, so the check follows Close.
    const auto full = StreamUtil::CreateFileStreamWrite(PWFile("/dev/full"));
    full->Write("lost");
    full->Close();
    EXPECT_TRUE(full->HasFailed());
}

TEST_F(ObjectModel, AFileWrittenAgainHoldsOnlyTheNewBytes)
{
    const PWFile file(fFolder.Write("old", "a longer text"));
    // Without truncation the first round would read "newonger text". The empty round shows that
    // the old bytes go even when none are written.
    for (const auto bytes : {"new"sv, ""sv}) {
        const auto stream = StreamUtil::CreateFileStreamWrite(file);
        stream->Write(bytes);
        stream->Close();
        EXPECT_EQ(StreamUtil::CreateFileStreamRead(file)->ReadBytes(), bytes);
    }
}

TEST_F(ObjectModel, TheRegistryFilesEachProviderUnderTheServicesThatItAnswers)
{
    const auto providersOf = [](ServiceID service) {
        std::vector<ClassID> classes;
        for (const InterfacePtr<IVqServiceProvider>& provider : QueryServiceProviders(service))
            classes.push_back(GetClass(provider));
        return classes;
    };
    // It announces several, so the one of GetServiceID is not among them.
    for (const ServiceID signal : {kAfterNewDocSignal, kAfterOpenDocSignal, kBeforeCloseDocSignal})
        EXPECT_THAT(providersOf(signal), testing::Contains(kMathMLOpenCloseDocResponderBoss)) << signal.value;
    EXPECT_THAT(providersOf(ServiceID{}), testing::Not(testing::Contains(kMathMLOpenCloseDocResponderBoss)));
    // The match is exact, so another import provider in the boss tables must be added here too.
    EXPECT_THAT(providersOf(kImportProviderService),
                testing::UnorderedElementsAre(kEPSPlaceProviderBoss, kSVGPlaceProviderBoss, kDocumentImporterBoss));
}

TEST(Strings, KeepTheirBytesAndFillEachPlaceholderOnce)
{
    // Replacement is a single pass: the "^2" put in for ^1 is not filled again, and ^3, which has
    // no argument, and the lone ^ stay as they are.
    EXPECT_EQ(Translated("^2 ^1 ^3^", {"^2", "b"}), "b ^2 ^3^");
    // The lone byte E9 is not valid UTF-8 and is read as Latin-1, while C3 A9 is decoded as UTF-8;
    // both give é. The emoji takes two UTF-16 units.
    const XoString mixed = XoString::Plain("\xE9t\xC3\xA9 \xF0\x9F\x98\x80");
    EXPECT_EQ(mixed.GetWideString(), u"été 😀");
    EXPECT_EQ(XoString::FromWide(mixed.GetWideString()).GetPlatformString(), mixed.GetUTF8String());
}

} // namespace
