#pragma once

#include "tests/support/Files.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

/// An EPS file in the image editor's layout, whose PostScript really draws its picture.
struct RastronixFile {
    enum Mode { kGray = 1, kRGB = 3, kCMYK = 4 };
    enum Encoding { kBinary = 1, kHexadecimal = 2, kJPEG = 5, kBase85 = 7 };

    struct Ink {
        std::string name;
        std::array<double, 4> cmyk;
    };

    /// Fractions of the image's width and height, from its top left.
    struct Point {
        double x = 0;
        double y = 0;
    };

    struct Subpath {
        std::vector<Point> corners;
        /// 0 exclusive-or, 1 union, 2 subtract, 3 intersect. The PostScript takes every subpath as exclusive-or.
        int operation = 0;
        bool isOpen = false;
        /// The control points before and after each corner, which make its sides curves; none for straight sides.
        std::vector<std::pair<Point, Point>> handles = {};
    };

    int columns = 12;
    int rows = 8;
    /// Pixels to the inch.
    double resolution = 72;
    Mode mode = kRGB;
    /// What the reader is to give: interleaved colour channels, or one channel for each ink. Empty for a pattern.
    std::string pixels;

    /// JPEG data are pixel-interleaved without extra channels.
    Encoding encoding = kBinary;
    bool lineInterleaved = false;
    int extraChannels = 0;
    bool dosHeader = false;

    /// With inks the file is separated, and `mode` is not used. Process inks must come first.
    std::vector<Ink> inks;
    /// Plates go into files named like the main file with ".0", ".1" and so on, instead of behind it.
    bool plateFiles = false;
    /// Whether a separated file draws its inks as a CMYK composite.
    bool composite = true;

    std::vector<Subpath> clipPath;
    /// Further image resources: see `Resource` and `Thumbnail`.
    std::string resources;
    std::string profile;
    bool profileInBase85 = false;

    std::string creator = "Kelvo Rastronix 7.0";
    /// Only claimed: the data always have 8 bits.
    int depth = 8;
    /// Whole lines of comments or PostScript that go before the drawing.
    std::string setup;

    /// The number of channels in `Pixels`.
    int Channels() const;
    /// `pixels`, or the pattern that stands in for them.
    std::string Pixels() const;
    /// The JPEG stream that a composite file holds when its encoding is `kJPEG`.
    std::string JPEG() const;
    /// The main file; `name` is what its plate files are named after.
    std::string Bytes(const std::string& name = "image.eps") const;
    /// Writes the main file and any plate files, and answers the path of the main file.
    std::string Write(const ScratchFolder& folder, const std::string& name = "image.eps") const;
    /// Ghostscript's options for a page of the picture's size: it does not take this first line for that of an EPS.
    std::vector<std::string> PageOptions() const;

    /// Cyan, magenta, yellow and black, followed by the given spot inks.
    static std::vector<Ink> ProcessInks(const std::vector<Ink>& spots = {});
    /// One block of image resources.
    static std::string Resource(int id, const std::string& data, const std::string& name = {});
    /// The resource block of a thumbnail, from RGB pixels.
    static std::string Thumbnail(int width, int height, const std::string& rgb, bool asJPEG);
    /// The data of a path resource.
    static std::string PathRecords(const std::vector<Subpath>& path);
};
