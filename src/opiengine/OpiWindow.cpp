/*
 * Keeps a sliding view of the input in a buffer of twice its size, with the byte before the view
 * preserved so that a line start can be told even at place 0.
 */
#include "opiengine/OpiWindow.h"

#include "opiengine/OpiCommentText.h"

#include <cstring>

bool OpiWindow::Create(const OpiReaderFileProcs& procs)
{
    if (!fBuffer.Allocate(procs, 1 + 2 * kSize))
        return false;
    Reset();
    return true;
}

void OpiWindow::Reset()
{
    // The input's first byte starts a line.
    fBuffer[0] = '\r';
    fStart = 1;
    fHeld = fPosition = fConsumed = 0;
}

void OpiWindow::Fill(std::string_view& block)
{
    const size_t taken = block.copy(fBuffer.data() + fStart + fHeld, kSize - fHeld);
    fHeld += taken;
    block.remove_prefix(taken);
}

void OpiWindow::DropPassed()
{
    fConsumed += fPosition;
    fStart += fPosition;
    fHeld -= std::exchange(fPosition, 0);
    // The buffer has 65537 bytes, so a start of 32769 still leaves room for a full window and
    // 32770 forces the move. The byte before the window moves along.
    if (fStart + kSize > fBuffer.size()) {
        std::memmove(fBuffer.data(), fBuffer.data() + fStart - 1, fHeld + 1);
        fStart = 1;
    }
}

void OpiWindow::PassedBy(uint64_t count, char last)
{
    fConsumed += count;
    fBuffer[fStart - 1] = last;
}

bool OpiWindow::IsLineStart(size_t place) const
{
    return OpiIsLineEnd(fBuffer[fStart + place - 1]);
}

size_t OpiWindow::Find(std::string_view text, size_t from) const
{
    return Held().substr(0, ScanLimit() + text.size() - 1).find(text, from);
}
