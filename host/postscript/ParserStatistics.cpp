/*
 * Holds the process's one set of counters, made on first use.
 */
#include "host/postscript/ParserStatistics.h"

ParserStatistics& GetParserStatistics()
{
    static ParserStatistics statistics;
    return statistics;
}
