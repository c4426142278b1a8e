#pragma once

#include "host/print/JobState.h"
#include "host/print/OPIObject.h"
#include "sdk/objects/CXoUnknown.h"
#include "sdk/print/IPrintOutput.h"

/// Puts the EPS files of a page into the job, each inside a wrapper that protects the page from it. A font is written
/// before the wrapper of the first EPS that needs it, and so lasts for the rest of the job.
class PrintDispatcher final : public CXoUnknown<IPrintOutput> {
public:
    using CXoUnknown::CXoUnknown;

    /// The job must outlive the port.
    void Attach(JobState& job) { fJob = &job; }
    int32_t Dispatch(const PrintRequest& request) override;

private:
    enum class FontState { kNone, kWriting, kRepeated };

    void BeginItem(const PrintRequest& request);
    void EndItem(const PrintRequest& request);
    void WriteData(const PrintRequest& request);
    void BeginPlate();
    void EndPlate();
    void BeginFont(std::string_view name);
    void EndFont();

    void OpenWrapper();
    void WriteReference() const;

    JobState* fJob = nullptr;
    /// The item that has been begun, and the matrix from its space to the page.
    std::optional<TDXOPIRecord> fItem;
    TDXMatrix fMatrix;
    bool fIsWrapperOpen = false;
    FontState fFontState = FontState::kNone;
};
