#pragma once

/// Which comments count in a scan, and so how far it reads.
struct DSCOptions {
    /// Read the lists of fonts, procsets and colours and the details of OPI images, and jump over binary data.
    bool details = false;
    /// Read the ink, multi-ink and process colour definitions too.
    bool inkColors = false;
    /// Read OPI comments, which lie anywhere in the body.
    bool opi = false;
    /// Read on past the header of files whose creator is known to put comments there.
    bool continueForCreator = false;
};
