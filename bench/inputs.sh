# The benchmark's inputs, made afresh on each run. Sourced by bench.sh; each function writes into the current folder.
# Pictures are patterns rather than noise, so that a look at any output shows whether it was drawn right.

# plot_eps FILE: a surface plot of the kind a paper carries, coloured, with a key and axis labels.
plot_eps() {
    gnuplot <<PLOT
set terminal postscript eps color enhanced size 6in,4.5in 'Helvetica' 12
set output '$1'
set title 'Damped waves'; set xlabel 'x'; set ylabel 'y'
set isosamples 50,50; set samples 50,50; set pm3d; set hidden3d
splot sin(sqrt(x*x+y*y))/sqrt(x*x+y*y+0.1) with pm3d title 'sin(r)/r'
PLOT
}

# dense_plot_eps FILE: a pm3d surface of 80 x 80 samples, thousands of small quads that touch.
dense_plot_eps() {
    gnuplot <<PLOT
set terminal postscript eps color enhanced size 6in,4.5in 'Helvetica' 12
set output '$1'
set isosamples 80; set pm3d; splot sin(x)*y w pm3d
PLOT
}

# paths_eps FILE COUNT: COUNT filled and stroked paths of lines and curves, each in its own colour.
paths_eps() {
    awk -v count="$2" 'BEGIN {
        srand(7)
        print "%!PS-Adobe-3.0 EPSF-3.0\n%%BoundingBox: 0 0 612 792\n%%EndComments"
        print "/p { setrgbcolor moveto curveto lineto closepath gsave fill grestore 0 setgray stroke } bind def"
        print "0.3 setlinewidth 1 setlinejoin"
        for (i = 0; i < count; i++) {
            x = rand() * 580; y = rand() * 760; s = 4 + rand() * 28
            printf "%.1f %.1f %.1f %.1f %.1f %.1f %.1f %.1f %.1f %.1f %.2f %.2f %.2f p\n",
                x + s, y, x + s, y + s, x + s / 2, y + s * 1.3, x, y + s, x, y, rand(), rand(), rand()
        }
        print "%%EOF"
    }' >"$1"
}

# big_svg FILE COUNT: a page of COUNT shapes: curves, circles and rectangles, some translucent or in gradients, and text.
big_svg() {
    awk -v count="$2" 'BEGIN {
        srand(11)
        print "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"612pt\" height=\"792pt\" viewBox=\"0 0 612 792\">"
        print "<defs><linearGradient id=\"g\" x2=\"1\"><stop offset=\"0\" stop-color=\"#f60\"/>" \
              "<stop offset=\"1\" stop-color=\"#06c\"/></linearGradient>" \
              "<radialGradient id=\"r\"><stop offset=\"0\" stop-color=\"#ff0\"/>" \
              "<stop offset=\"1\" stop-color=\"#093\"/></radialGradient></defs>"
        for (i = 0; i < count; i++) {
            x = rand() * 580; y = rand() * 760; s = 4 + rand() * 28
            fill = i % 17 == 0 ? "url(#g)" : i % 23 == 0 ? "url(#r)" : \
                sprintf("rgb(%d,%d,%d)", rand() * 255, rand() * 255, rand() * 255)
            opacity = i % 5 == 0 ? " fill-opacity=\"0.6\"" : ""
            if (i % 3 == 0)
                printf "<circle cx=\"%.1f\" cy=\"%.1f\" r=\"%.1f\" fill=\"%s\"%s stroke=\"#000\" stroke-width=\"0.3\"/>\n",
                    x, y, s / 2, fill, opacity
            else if (i % 3 == 1)
                printf "<rect x=\"%.1f\" y=\"%.1f\" width=\"%.1f\" height=\"%.1f\" rx=\"2\" fill=\"%s\"%s/>\n",
                    x, y, s, s * 0.7, fill, opacity
            else
                printf "<path d=\"M%.1f %.1fC%.1f %.1f %.1f %.1f %.1f %.1fz\" fill=\"%s\"%s stroke=\"#333\"/>\n",
                    x, y, x + s, y - s, x + s, y + s, x, y + s, fill, opacity
            if (i % 200 == 0)
                printf "<text x=\"%.1f\" y=\"%.1f\" font-family=\"DejaVu Sans\" font-size=\"11\">Shape %d</text>\n",
                    x, y, i
        }
        print "</svg>"
    }' >"$1"
}

# pattern_rows WIDTH ROWS BANDS: ROWS distinct rows of a gradient, WIDTH pixels of BANDS bytes each, on stdout.
pattern_rows() {
    LC_ALL=C awk -v width="$1" -v rows="$2" -v bands="$3" 'BEGIN {
        # Byte 0 is left out: not every awk can write it.
        for (b = 1; b < 256; b++) byte[b] = sprintf("%c", b)
        for (y = 0; y < rows; y++)
            for (x = 0; x < width; x++)
                for (c = 0; c < bands; c++)
                    printf "%s", byte[1 + int(x * 254 / width * (c % 2 ? 1 : 0.5) + y * 254 / rows * (c % 2 ? 0.3 : 1)) % 255]
    }'
}

# pattern_pixels WIDTH HEIGHT BANDS: WIDTH x HEIGHT pixels, in bands of 50 rows that repeat.
pattern_pixels() {
    local block=50 done
    pattern_rows "$1" "$block" "$3" >pattern.rows
    for ((done = 0; done + block <= $2; done += block)); do cat pattern.rows; done
    head -c $(($1 * ($2 - done) * $3)) pattern.rows
    rm pattern.rows
}

# image_eps FILE MEGABYTES: an EPS that is nearly all one binary RGB image of that size.
image_eps() {
    local width=4096 height=$(($2 * 1048576 / (4096 * 3)))
    local size=$((width * height * 3))
    {
        printf '%s\n' '%!PS-Adobe-3.0 EPSF-3.0' "%%BoundingBox: 0 0 $((width / 8)) $((height / 8))" '%%EndComments'
        printf '%s\n' "gsave $((width / 8)) $((height / 8)) scale /DeviceRGB setcolorspace"
        printf '%s\n' "<< /ImageType 1 /Width $width /Height $height /BitsPerComponent 8 /Decode [0 1 0 1 0 1]" \
            "/ImageMatrix [$width 0 0 -$height 0 $height] /DataSource currentfile $size () /SubFileDecode filter >>"
        printf '%s\n' "%%BeginBinary: $((size + 7))" 'image'
        pattern_pixels $width $height 3
        printf '\n%s\n' '%%EndBinary' 'grestore' '%%EOF'
    } >"$1"
}

# hex_image_eps FILE MEGABYTES: an EPS of that size that is nearly all one RGB image in hexadecimal text, as some
# programs write one: lines of digits that no comment counts.
hex_image_eps() {
    local width=4096 height=$(($2 * 1048576 * 64 / 129 / (4096 * 3)))
    {
        printf '%s\n' '%!PS-Adobe-3.0 EPSF-3.0' "%%BoundingBox: 0 0 $((width / 8)) $((height / 8))" '%%EndComments'
        printf '%s\n' "gsave $((width / 8)) $((height / 8)) scale /DeviceRGB setcolorspace"
        printf '%s\n' "<< /ImageType 1 /Width $width /Height $height /BitsPerComponent 8 /Decode [0 1 0 1 0 1]" \
            "/ImageMatrix [$width 0 0 -$height 0 $height] /DataSource currentfile /ASCIIHexDecode filter >> image"
        pattern_pixels $width $height 3 | basenc --base16 -w 128
        printf '%s\n' '>' 'grestore' '%%EOF'
    } >"$1"
}

# cmyk_tiff FILE WIDTH HEIGHT: an uncompressed CMYK TIFF of 300 pixels to the inch.
cmyk_tiff() {
    pattern_pixels "$2" "$3" 4 >pixels.raw
    raw2tiff -w "$2" -l "$3" -b 4 -p cmyk -c none pixels.raw "$1"
    rm pixels.raw
    tiffset -s 296 2 "$1" && tiffset -s 282 300 "$1" && tiffset -s 283 300 "$1"
}

# opi_eps FILE IMAGE WIDTH HEIGHT: the low-resolution stand-in for a WIDTH x HEIGHT image at 300 ppi, with the
# comments that name the image.
opi_eps() {
    local w=$(($3 * 72 / 300)) h=$(($4 * 72 / 300))
    printf '%s\n' '%!PS-Adobe-3.0 EPSF-3.0' "%%BoundingBox: 0 0 $w $h" '%%EndComments' "%QDZImageFileName: $2" \
        "%QDZImageDimensions: $3 $4" "%QDZImageCropRect: 0 0 $3 $4" "%QDZImagePosition: 0 0 0 $h $w $h $w 0" \
        '%%BeginObject: image' "0.8 setgray 0 0 $w $h rectfill" '%%EndObject' '%%EOF' >"$1"
}

# editor_eps FILE MEGABYTES: an image editor's EPS of a binary RGB image of that size, at 72 pixels to the inch:
# the comments that describe the pixels, an empty block of image resources, then PostScript that draws them.
editor_eps() {
    local columns=4096 rows=$(($2 * 1048576 / (4096 * 3)))
    local size=$((columns * rows * 3))
    {
        printf '%s\n' '%!PS-Kelvo-3.0 EPSF-3.0' '%%Creator: Kelvo Rastronix 7.0' \
            "%%BoundingBox: 0 0 $columns $rows" "%%HiResBoundingBox: 0 0 $columns $rows" '%%EndComments' \
            "%ImageData: $columns $rows 8 3 0 1 1 \"drawpixels\"" \
            '%BeginRastronix: 16' '% 3842494D03FD00000000000400000000' '%EndRastronix' \
            "gsave 4 dict begin $columns $rows scale" '/DeviceRGB setcolorspace' \
            "/drawpixels { /stored currentfile $size () /SubFileDecode filter def /source stored def" \
            "<< /ImageType 1 /Width $columns /Height $rows /BitsPerComponent 8 /Decode [0 1 0 1 0 1]" \
            "/ImageMatrix [$columns 0 0 -$rows 0 $rows] /DataSource source >> image stored flushfile } def" \
            "%%BeginBinary: $((size + 12))" 'drawpixels'
        pattern_pixels $columns $rows 3
        printf '\n%s\n' '%%EndBinary' 'end grestore showpage' '%%EOF'
    } >"$1"
}

# mathml FILE N: the Nth of a run of expressions: a fraction, a root, scripts, a sum and a small matrix.
mathml() {
    cat >"$1" <<EOF
<math xmlns="http://www.w3.org/1998/Math/MathML" display="block"><mrow>
<munderover><mo>&sum;</mo><mrow><mi>k</mi><mo>=</mo><mn>1</mn></mrow><mi>n</mi></munderover>
<mfrac><mrow><msup><mi>x</mi><mn>$(($2 % 7 + 2))</mn></msup><mo>+</mo><mn>$2</mn></mrow>
<msqrt><msub><mi>&alpha;</mi><mi>k</mi></msub><mo>+</mo><mn>$(($2 * 3))</mn></msqrt></mfrac><mo>=</mo>
<mrow><mo>(</mo><mtable><mtr><mtd><mn>$2</mn></mtd><mtd><mi>y</mi></mtd></mtr>
<mtr><mtd><mi>z</mi></mtd><mtd><mn>$(($2 + 1))</mn></mtd></mtr></mtable><mo>)</mo></mrow>
</mrow></math>
EOF
}

# small_eps FILE: a badge of a few paths and a word.
small_eps() {
    printf '%s\n' '%!PS-Adobe-3.0 EPSF-3.0' '%%BoundingBox: 0 0 40 20' '%%EndComments' \
        '0.1 0.4 0.8 setrgbcolor 0 0 40 20 rectfill 1 setgray 2 2 36 16 rectstroke' \
        '/Helvetica 9 selectfont 6 7 moveto (item) show' '%%EOF' >"$1"
}

# symbol_eps FILE: an EPS of a 21 x 21 module symbol with its three finder squares, drawn as the QR code writer draws
# one: a white box, then one filled rectangle for each dark module.
symbol_eps() {
    LC_ALL=C awk 'BEGIN {
        size = 85.039; cell = size / 29
        print "%!PS-Adobe-3.0 EPSF-3.0"; printf "%%%%BoundingBox: 0 0 %d %d\n", size + 1, size + 1; print "%%EndComments"
        print "/rf { rectfill } bind def 0 0 0 0 setcmykcolor 0 0 " size " " size " rf 0 0 0 1 setcmykcolor"
        for (row = 0; row < 21; row++) for (column = 0; column < 21; column++) {
            finder = (row < 7 || row > 13) && column < 7 || row < 7 && column > 13
            r = row % 14; c = column % 14
            ring = r == 0 || r == 6 || c == 0 || c == 6 || (r >= 2 && r <= 4 && c >= 2 && c <= 4)
            dark = finder ? ring : (row * 7 + column * 13 + row * column) % 3 == 0
            if (dark) printf "%.6f %.6f %.6f %.6f rf\n", (column + 4) * cell, (24 - row) * cell, cell, cell
        }
        print "%%EOF"
    }' >"$1"
}
