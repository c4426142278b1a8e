/*
 * Runs property commands through the Pagewell helper and checks both sides of the verbs: what a
 * batch prints, and how wrong words are refused with a status and a helpful message.
 */
#include "tests/support/Pagewell.h"

namespace {

TEST(PropertyVerbs, ReadAndWriteTheEPSImportPreferencesForOneRun)
{
    const Pagewell pagewell;
    const std::string defaults = R"({"clip path":false,"read OPI":false,"proxy":"eInd"})";
    // The batch shares one state: undo takes back just the last set, so the proxy goes from always
    // (eIaw) to the eInv set before it.
    EXPECT_EQ(pagewell.Run({"batch"}, R"(
        set app pOPI true
        set app pIPX '"eInv"'
        get app pEIP
        set app clip-path true
        set app readOPI false
        set app proxy always
        get app 'EPS import preferences'
        undo
        get app pIPX)"),
              R"({"clip path":false,"read OPI":true,"proxy":"eInv"})"
              "\n"
              R"({"clip path":true,"read OPI":false,"proxy":"eIaw"})"
              "\n"
              R"("eInv")");
    // A second run sees the defaults again, so the batch left no lasting change.
    EXPECT_EQ(pagewell.Run({"get", "app", "pEIP"}), defaults);
}

TEST(PropertyVerbs, SayWhatIsWrongAndWhatWouldBeRight)
{
    // A bad property or value ends with 1, an unknown target word with 64. The 50000 nested
    // brackets must be refused like other bad values, not exhaust the stack.
    const struct {
        Pagewell::Words words;
        int status;
        const char* message;
    } cases[] = {
        {{"set", "app", "pIPX", "sometimes"}, 1, "It takes one of never (eInv), auto (eInd), always (eIaw)."},
        {{"set", "app", "pOPI", "1"}, 1, "Cannot set \"read OPI\": The value is not valid. It takes true or false."},
        {{"set", "app", "pOPI", "[true]"}, 1, "The value is not valid."},
        {{"set", "app", "pOPI", "-1"}, 1, "The value is not valid."},
        {{"set", "app", "pOPI", std::string(50000, '[') + std::string(50000, ']')}, 1, "The value is not valid."},
        {{"set", "app", "pEIP", "{}"}, 1, "can only be read"},
        {{"get", "app", "popi"}, 1, "read OPI (pOPI)"},
        {{"get", "document", "pOPI"}, 1, "There is no property \"pOPI\""},
        {{"get", "9999", "pOPI"}, 1, "9999"},
        {{"get", "window", "pOPI"}, 64, "TARGET"},
    };
    const Pagewell pagewell;
    for (const auto& [words, status, message] : cases)
        EXPECT_TRUE(pagewell.Refuses(words, status, message)) << message;
}

} // namespace
