/*
 * Builds SVG texts for tests by joining strings; attributes and content go in unescaped, so a
 * caller passes markup that is already quoted and well-formed.
 */
#pragma once

#include <string>

/// An SVG document with those attributes on its root.
inline std::string SVG(const std::string& content, const std::string& attributes = "width='200' height='120'")
{
    return "<svg xmlns='http://www.w3.org/2000/svg' xmlns:xlink='http://www.w3.org/1999/xlink' " + attributes + ">" +
           content + "</svg>";
}

// Width and height are already given, so naming them again in the attributes would make the XML
// ill-formed.
inline std::string Square(const std::string& attributes)
{
    return "<rect width='100' height='100' " + attributes + "/>";
}

inline std::string Text(const std::string& attributes)
{
    return "<text y='40' font-size='30' " + attributes + ">Words</text>";
}
