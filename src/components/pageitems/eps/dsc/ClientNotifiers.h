/*
 * Stands between the comment scanner and the servers that draw or convert an EPS. The base class
 * gathers OPI comments in one record, and the derived classes decide what their client hears when
 * such an image begins and ends: a display client drops the record, a conversion client places the
 * image. The conversion side also collects plates until their comments end.
 */
#pragma once

#include "components/pageitems/eps/dsc/EPSCommentClients.h"
#include "components/pageitems/eps/dsc/scanner/DSCHandler.h"
#include "components/pageitems/eps/model/IDCSInfo.h"
#include "components/pageitems/eps/model/IOPIInfo.h"
#include "sdk/objects/InterfacePtr.h"

/// Gathers the comments of each OPI image, and tells a client about the images that name a file.
class OPINotifier : public DSCHandler {
public:
    void ResetOPIInfo() override { fInfo->Reset(); }
    void OnIncludedImage() override;
    void OnOPIImageEnd() override;
    void OnOPI13FileName(Text name) override { SetFileName(name, true); }
    void OnOPI20FileName(Text name) override { SetFileName(name, false); }
    // Both OPI versions share one path for dimensions and crop; the version itself is noted with
    // the file name.
    void OnOPI13Dimensions(const DSCNumbers<2>& size) override { OnOPI20Dimensions(size); }
    void OnOPI20Dimensions(const DSCNumbers<2>& size) override;
    void OnOPI13CropRect(const DSCNumbers<4>& rectangle) override { OnOPI20CropRect(rectangle); }
    void OnOPI20CropRect(const DSCNumbers<4>& rectangle) override;
    void OnOPI13Resolution(const DSCNumbers<2>& resolution) override;

private:
    virtual void BeginImage(IOPIInfo* info) = 0;
    virtual void EndImage() = 0;
    void SetFileName(Text name, bool isOPI13);

    // One record serves all images and is reset in between, so a pointer given to a client shows
    // the next image's values after a reset.
    const InterfacePtr<IOPIInfo> fInfo = CreateObject<IOPIInfo>(kOPIInfoBoss);
};

class DisplayListNotifier final : public OPINotifier {
public:
    explicit DisplayListNotifier(EPSDisplayListClient& client) : fClient(client) {}

private:
    void BeginImage(IOPIInfo* info) override { fClient.SetPendingOPIInfo(info); }
    void EndImage() override { fClient.DropPendingOPIInfo(); }

    EPSDisplayListClient& fClient;
};

/// Tells its client about DCS plates too.
class ConversionNotifier final : public OPINotifier {
public:
    explicit ConversionNotifier(EPSConversionClient& client) : fClient(client) {}

    // Kept for EndOfPlateComments, which passes on the latest box; it has to arrive before the
    // plate comments end.
    void OnBoundingBox(const DSCNumbers<4>& box) override { fBoundingBox = {box[0], box[1], box[2], box[3]}; }
    void OnPlateFile(Text plate, Text file) override { fPlates->AddPlateFile(plate, file); }
    void OnPlateSection(Text plate, double offset, double length) override;
    void EndOfPlateComments(uint16_t count, uint16_t plateFlags) override;
    void OnEndEmbeddedDocument() override { fClient.EndEmbeddedDocument(); }

private:
    void BeginImage(IOPIInfo* info) override { fClient.SetPendingOPIInfo(info); }
    void EndImage() override { fClient.PlaceOPIImage(); }

    EPSConversionClient& fClient;
    // Holds plates in files and plates in sections alike, until EndOfPlateComments hands them over
    // and clears them.
    const InterfacePtr<IDCSInfo> fPlates = CreateObject<IDCSInfo>(kDCSInfoBoss);
    XoRect fBoundingBox;
};
