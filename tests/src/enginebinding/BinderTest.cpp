/*
 * These tests cover the layer through which a plug-in reaches the engine: tables of procedures
 * found by name, wrappers that count references, and errors passed across the boundary. Many count
 * the binder's look-ups to tell a reused table from a refilled one, or withhold a procedure to see
 * what fails. Tables need an initialised client, which the fixture's running binder provides; the
 * other tests start one where they need it.
 */
#include "host/graphics/binder/Binder.h"
#include "enginebinding/CNEXProgress.h"
#include "enginebinding/CNEXStream.h"
#include "enginebinding/LazyTerminate.h"
#include "host/core/RunningHost.h"
#include "host/graphics/binder/ErrorObject.h"
#include "host/graphics/binder/MemoryEngineStream.h"
#include "tests/support/Programs.h"
#include "tests/support/RunningBinder.h"

#include <gmock/gmock.h>
#include <thread>

using namespace testing;

namespace {

uint64_t LookUps()
{
    // The binder is shared by all tests in the process, so only the difference between two
    // readings means something.
    return Binder::Instance().GetLookUpCount();
}

/// Makes every table stale.
void ChangeUnregisterCount()
{
    // Taking away a name that was not registered still moves the counter, so tables are filled
    // anew although no procedure has gone.
    Binder::Instance().Unregister("NoSuchInterface");
}

TEST(PlugInLibrary, HasOneExport)
{
    // Only symbols that the library itself defines are listed, so one more function left visible
    // in it fails this test.
    EXPECT_EQ(OutputOf({"nm", "-D", "--defined-only", "--just-symbols", PlugInLibrary::DefaultFile().GetPath()}),
              "GetPlugIn\n");
}

TEST(PlugInLibrary, FailsToLoadForAsLongAsAProcedureIsWithheld)
{
    for (const char* procedure :
         {"NEXIsMultiThreaded", "NEXGetMethodV3Proc", "NEXErrorReleaseProc", "NEXGetCStringProc", "NEXMemFreeProc"}) {
        SCOPED_TRACE(procedure);
        const PlugInLibrary plugIn;
        {
            const WithheldProcedure withheld(procedure);
            EXPECT_FALSE(plugIn->Load());
            // The second attempt makes sure that a failed load leaves nothing behind that would
            // pass for a loaded plug-in.
            EXPECT_FALSE(plugIn->Load());
        }
        EXPECT_TRUE(plugIn->Load());
        const uint64_t lookUps = LookUps();
        EXPECT_TRUE(plugIn->Load());
        // Loading again is a success that looks nothing up.
        EXPECT_EQ(LookUps(), lookUps);
        EXPECT_TRUE(plugIn->Unload());
        EXPECT_TRUE(plugIn->Unload());
    }
}

TEST(Binder, AFailedInitRollsBackOnlyTheObjectsBeforeIt)
{
    // Writes a plus and its name when initialised, a minus when terminated, so the log shows the
    // order. Init logs even if it then fails.
    struct Element : LazyTerminate {
        Element(std::string& log, char name, bool works) : log(log), name(name), works(works) {}
        bool Init() override { return log += {'+', name}, works; }
        void Terminate() override { log += {'-', name}; }

        std::string& log;
        char name;
        bool works;
    };
    std::string log;
    // The element built last is initialised first, so declaring c, b, a gives the order a, b, c.
    Element c(log, 'c', true), b(log, 'b', false), a(log, 'a', true);

    EXPECT_FALSE(NEXInitializeClient(nullptr));
    EXPECT_FALSE(NEXInitializeClient(GRUser::Instance().GetProcLookup()));
    NEXTerminateClient();
    // The null look-up got no further than the check and logged nothing. In the second attempt b
    // fails, so a alone is undone and c is not reached; terminating after that adds nothing.
    EXPECT_EQ(std::exchange(log, ""), "+a+b-a");

    b.works = true;
    {
        const RunningBinder binder;
        // The client is running already, so this succeeds without a second round of Init.
        EXPECT_TRUE(NEXInitializeClient(GRUser::Instance().GetProcLookup()));
    }
    EXPECT_EQ(log, "+a+b+c-a-b-c");
}

TEST(Binder, WithoutACounterATableIsFilledOnce)
{
    // Passes each name on to the binder except the one that asks for the counter, which gets a
    // procedure that answers null. The lambda captures nothing, as it must turn into a plain
    // function pointer.
    const NEXLookupProc withoutCounter = [](const char* owner, const char* method, const char* name) {
        const std::atomic<uint32_t>* (*const noCounter)() = []() -> const std::atomic<uint32_t>* { return nullptr; };
        return name == std::string("NEXGetUnregisterCountAddr") ? reinterpret_cast<NEXProcAddress>(noCounter)
                                                                : Binder::Instance().Find(owner, method, name);
    };
    ASSERT_TRUE(NEXInitializeClient(withoutCounter));
    // No other test uses this table, so it has never been filled.
    const auto* core = NEXTable<NEXCoreProcs>::Load();
    ASSERT_TRUE(core && core->NEXIsMultiThreaded.row.address);
    const uint64_t lookUps = LookUps();
    // The client has no counter to watch, so this change goes unseen and the filled table stays in
    // use.
    ChangeUnregisterCount();
    EXPECT_EQ(NEXTable<NEXCoreProcs>::Load(), core);
    EXPECT_EQ(LookUps(), lookUps);
    NEXTerminateClient();
}

// The binder runs from before each test's body until after it.
class Tables : public Test {
    const RunningBinder fBinder;
};

TEST_F(Tables, AreLookedUpOnlyWhenTheCounterHasChanged)
{
    const auto use = [] {
        const uint64_t before = LookUps();
        CNEXPositionableStream::NewPositionableMemoryStream().Rewind();
        return LookUps() - before;
    };
    // Fills whatever tables are still empty, so that the next call shows the cost with all of them
    // current.
    use();
    EXPECT_EQ(use(), 0u);
    ChangeUnregisterCount();
    // Ten look-ups in all, made once: the call after this one finds the tables current again.
    EXPECT_EQ(use(), 3u + 2 + 2 + 3) << "the factory and the three method tables";
    EXPECT_EQ(use(), 0u);
}

TEST_F(Tables, AMissingMethodEmptiesNewWrappersAndSparesOldOnes)
{
    const auto stream = MakeRef<MemoryEngineStream>(std::vector<uint8_t>(4));
    const CNEXPositionableStream old(stream.get());
    const auto* methods = NEXGetClassMethodTable<NEXPositionableStreamMethods>(stream.get());
    {
        const WithheldProcedure withheld("NEXPositionableStreamSeekProc");
        const CNEXPositionableStream empty(stream.get());
        EXPECT_FALSE(empty);
        // The two references are those of stream and old; the empty wrapper took none.
        EXPECT_EQ(stream->GetRefCount(), 2);
        // The message names the class that declares Rewind, not the one the wrapper was made as.
        EXPECT_THAT([&] { empty.Rewind(); },
                    ThrowsMessage<CNEXError>(StrEq("CNEXRewindableStream::Rewind(), Received NULL fVTab")));

        const uint64_t lookUps = LookUps();
        EXPECT_FALSE(CNEXPositionableStream(stream.get()));
        // The failure is remembered until the counter moves, so a second try does not search
        // again.
        EXPECT_EQ(LookUps(), lookUps);
        // Seek belongs to the derived class's table alone, so the base class still works on the
        // same object.
        EXPECT_TRUE(CNEXRewindableStream(stream.get()));
        // A wrapper made earlier keeps the methods it was given.
        old.Seek(3);
        EXPECT_EQ(old.Mark(), 3u);
    }
    EXPECT_EQ(NEXGetClassMethodTable<NEXPositionableStreamMethods>(stream.get()), methods);
    EXPECT_FALSE(CNEXSimpleStream(MakeRef<EngineObject>().get())) << "an object without a class name";
}

TEST_F(Tables, ARefillThatRaisesLeavesTheClassUnusable)
{
    struct Node : NEXVTabGeneric {
        // Succeeds the first time and raises from then on.
        bool Fill(NEXContainerHandle) override { return ++fills == 1 ? true : throw CNEXError("gone"); }
        int fills = 0;
    } node;
    const auto stream = MakeRef<MemoryEngineStream>();
    node.NEXRefillClassMethodTable(stream.get());
    EXPECT_TRUE(node.IsValid());
    EXPECT_THROW(node.NEXRefillClassMethodTable(stream.get()), CNEXError);
    // The first fill had made the class valid, and the failed one must take that back, or callers
    // would go on with a table filled in part.
    EXPECT_FALSE(node.IsValid());
}

TEST_F(Tables, ThreadsShareTheMethodsOfAClass)
{
    const auto stream = MakeRef<MemoryEngineStream>();
    std::array<const NEXSimpleStreamMethods*, 8> found{};
    {
        // The threads are joined when this block ends, so the results are complete before they are
        // compared. Each thread writes to its own element and needs no lock.
        std::vector<std::jthread> threads;
        for (auto& methods : found)
            threads.emplace_back([&] { methods = NEXGetClassMethodTable<NEXSimpleStreamMethods>(stream.get()); });
    }
    EXPECT_THAT(found, Each(AllOf(NotNull(), Eq(found[0]))));
}

TEST_F(Tables, WithoutTheirInterfaceProgressObjectsAreEmpty)
{
    const CNEXProgress old = CNEXProgress::NewNullProgress();
    const WithheldProcedure withheld("NEXProgressUpdateProc");
    EXPECT_FALSE(LoadNEXProgressInterface());
    EXPECT_FALSE(CNEXProgress(old.Get()));
    // Unlike the stream above, an empty progress object does not raise when used; Update answers
    // false.
    EXPECT_FALSE(CNEXProgress::NewNullProgress().Update(1));
    EXPECT_EQ(old.Get()->GetRefCount(), 1);
}

TEST(References, CountAndOutliveTheBinder)
{
    const auto object = MakeRef<EngineObject>();
    {
        CNEXContainerRef survivor;
        {
            const RunningBinder binder;
            // Detach gives up its reference without releasing it and kAdopt takes it over without
            // adding one, so the count is 2 here and 3 once survivor has its copy.
            const CNEXContainerRef adopted(CNEXContainerRef(object.get()).Detach(), kAdopt);
            survivor = adopted;
            survivor = *&survivor;
            EXPECT_EQ(object->GetRefCount(), 3);
            const CNEXStringAtom atom("name");
            // The second atom is made from a copy of the text, so the two cannot agree merely by
            // sharing a literal.
            EXPECT_EQ(CNEXStringAtom(std::string("name").c_str()).GetText(), atom.GetText());
        }
        // The binder has stopped, yet survivor still holds its reference and can release it at the
        // end of the block.
        EXPECT_EQ(object->GetRefCount(), 2);
    }
    EXPECT_EQ(object->GetRefCount(), 1);
}

TEST(Errors, AreRaisedWithTheirMessageAndLeaveNoReference)
{
    EXPECT_STREQ(CNEXError().what(), "Invalid CNEXError");
    // Null stands for no error.
    EXPECT_NO_THROW(NEXHandleError(nullptr));

    const CNEXError error("no luck");
    // The copy's reference is handed over by Detach, and NEXHandleError has to consume it. The
    // count of 1 afterwards shows that it did.
    EXPECT_THAT([&] { NEXHandleError(CNEXError(error).Detach()); }, ThrowsMessage<CNEXError>(StrEq("no luck")));
    EXPECT_EQ(error.Get()->GetRefCount(), 1);

    // NEXGuard catches what the function throws and answers it as an engine error. An engine error
    // keeps its code, a failed allocation gets the code for lack of memory, and other exceptions
    // keep their text.
    EXPECT_TRUE(CNEXError(NEXGuard([] { throw CNEXError(kNEXCancelled); })).Is(kNEXCancelled));
    EXPECT_TRUE(CNEXError(NEXGuard([] { throw std::bad_alloc(); })).Is(kNEXOutOfMemory));
    EXPECT_STREQ(CNEXError(NEXGuard([] { throw std::runtime_error("other"); })).what(), "other");
}

} // namespace
