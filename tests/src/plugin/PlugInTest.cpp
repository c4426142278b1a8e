/*
 * Checks what the plug-in registers with the host and what its library object answers. The first
 * test looks up each number of the plug-in's range in the class registry and gathers two lists,
 * the numbers not found and the implementations with a persistence entry, which must match the two
 * tables. The other tests get the library object through separate handles and call its load and
 * unload functions. A change to the range needs the count and the matching table changed with it.
 */
#include "host/core/ClassRegistry.h"
#include "plugin/ImplementationID.h"
#include "tests/support/HostTest.h"

using namespace testing;

namespace {

/// The numbers of the plug-in's range that name no implementation.
constexpr uint32_t kUnusedNumbers[] = {0x6600, 0x660F, 0x6617, 0x661B, 0x661E, 0x662B,
                                       0x6631, 0x6637, 0x6648, 0x664E, 0x664F, 0x668D};

/// The implementations that documents and preferences store. A math item's name can be changed, so it is stored too;
/// a placed page's name is always the default one.
constexpr ImplementationID kStored[] = {
    kSessionEPSPreferencesImpl,
    kEPSItemScrapImpl,
    kEPSTextItemDataImpl,
    kEPSAttributesImpl,
    kEPSTagTableImpl,
    kOPIInfoImpl,
    kDCSInfoImpl,
    kImportDocOptionsImpl,
    kPWDCFontNamesImpl,
    kQRCodeMetaDataImpl,
    kQREmailDataImpl,
    kQRHyperLinkDataImpl,
    kQRPlainTextDataImpl,
    kQRvCardDataImpl,
    kQRSMSDataImpl,
    kQRvCardData_2Impl,
    kSVGImportPrefsImpl,
    kSVGAttributesImpl,
    kSVGDocPrefsImpl,
    kMathMLMetadataImpl,
    kSVGStreamDataImpl,
    kMathMLPageItemNameImpl,
    kMathExprPrefsImpl,
    kMathMLExportPrefsImpl,
    kMathMLPropsDefaultsImpl,
    kMathMLAppliedColorDataImpl,
    kMathMLPreviewDataCacheImpl,
};

using PlugInObject = HostTest;

TEST_F(PlugInObject, RegistersEachImplementationOfItsRangeOnce)
{
    const auto registered = ClassRegistry::Instance().ImplementationsOf(kEPSItemPluginID);
    // The range has 0x99 = 153 numbers, and 153 less the 12 unused ones is 141. An equal total
    // also rules out registrations outside the range.
    EXPECT_EQ(registered.size(), 141u);

    std::vector<uint32_t> unused;
    std::vector<ImplementationID> stored;
    for (uint32_t number = kEPSItemPrefix; number <= kEPSItemPrefix + 0x98; ++number) {
        const auto found = registered.find(ImplementationID{number});
        if (found == registered.end()) {
            unused.push_back(number);
            continue;
        }
        const ImplementationFunctions& functions = found->second;
        if (functions.persistence)
            stored.push_back(found->first);
        EXPECT_GT(functions.size(), 0u) << std::hex << number;
        // Each destroy function has to accept null.
        functions.destroy(nullptr);
    }
    EXPECT_THAT(unused, ElementsAreArray(kUnusedNumbers));
    EXPECT_THAT(stored, UnorderedElementsAreArray(kStored));
}

TEST_F(PlugInObject, AnswersTheHostAboutItself)
{
    const PlugInLibrary first, second;
    EXPECT_EQ(first.operator->(), second.operator->()) << "one object, however often it is asked for";
    EXPECT_EQ(first->GetPluginID(), kEPSItemPluginID);
    EXPECT_EQ(first->GetPluginFile(), PlugInLibrary::DefaultFile().Absolute());
    EXPECT_FALSE(first->MustStayResident());
    EXPECT_TRUE(first->IsThreadSafe());
}

TEST(PlugInLibrary, UnloadsWithoutHavingLoaded)
{
    // Unload comes first here and must not stop a later Load from working.
    const PlugInLibrary plugIn;
    EXPECT_TRUE(plugIn->Unload());
    EXPECT_TRUE(plugIn->Load());
    EXPECT_TRUE(plugIn->Unload());
}

} // namespace
