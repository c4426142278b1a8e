// sdk/streams moves bytes and typed values to and from files, memory and database objects. One routine serves both
// directions: each Xfer operation reads into its argument or writes it, as the stream does.
#pragma once

#include "sdk/objects/IXoUnknown.h"
#include "sdk/objects/StoredReference.h"
#include "sdk/values/Geometry.h"

#include <string>
#include <string_view>
#include <type_traits>

enum SeekMode : int32_t { kSeekFromStart = 1, kSeekFromCurrent = 2, kSeekFromEnd = 4 };

enum StreamState : int32_t {
    kStreamStateGood = 0,
    /// A read met the end; a seek makes the stream good again.
    kStreamStateEOF = 1,
    /// An I/O error or a value that could not be read whole; final.
    kStreamStateFailure = 2,
    kStreamStateClosed = 3
};

class IXoStream : public IXoUnknown {
public:
    static constexpr XoIID kDefaultIID = IID_IXOSTREAM;

    /// Makes a closed stream usable again; true at once for an open one.
    virtual bool Open() = 0;
    /// Flushes and closes. A stream that has failed stays failed, so test the state afterwards.
    virtual void Close() = 0;
    virtual void Flush() = 0;

    virtual bool IsReading() const = 0;
    bool IsWriting() const { return !IsReading(); }
    virtual StreamState GetStreamState() const = 0;
    bool IsGood() const { return GetStreamState() == kStreamStateGood; }
    bool HasFailed() const { return GetStreamState() == kStreamStateFailure; }
    /// Puts the stream into the failure state, for a reader that meets data which cannot be right.
    virtual void Fail() = 0;

    /// Answers the new position. A reading stream does not go beyond its end.
    virtual int64_t Seek(int64_t offset, SeekMode mode = kSeekFromStart) = 0;
    int64_t Tell() { return Seek(0, kSeekFromCurrent); }
    /// These leave the position where it is.
    int64_t Length();
    int64_t Remaining() { return Length() - Tell(); }

    /// Moves up to `count` raw bytes and answers how many.
    virtual int64_t XferByte(void* buffer, int64_t count) = 0;
    /// Writes raw bytes; whether all were taken.
    bool Write(std::string_view bytes);
    /// Reads on to the end, or `limit` bytes; memory grows only as bytes arrive.
    std::string ReadBytes(int64_t limit = INT64_MAX);

    /// Numbers are little-endian unless the stream is swapping. One that cannot be read whole is 0 and fails the
    /// stream.
    virtual void SetSwapping(bool swapping) = 0;
    virtual void XferNumber(void* number, size_t size) = 0;
    void XferInt16(int16_t& value) { Xfer(value); }
    void XferInt16(uint16_t& value) { Xfer(value); }
    void XferInt32(int32_t& value) { Xfer(value); }
    void XferInt32(uint32_t& value) { Xfer(value); }
    void XferRealNumber(XoReal& value) { Xfer(value); }
    void XferRealNumber(XoReal* values, int32_t count);
    /// Two bytes.
    void XferBool(bool& value);
    /// An int32 length and that many bytes.
    void XferString(std::string& bytes);

    /// The UID of an object that this one refers to.
    virtual void XferReference(UID& uid) = 0;
    /// The UID of an object that this one owns, and that is copied and deleted with it when it keeps `promise`. An
    /// implementation that promises nothing here leaves the promise to its row of the boss table.
    virtual void XferObject(UID& uid, const ReferencePromise& promise = {}) = 0;

    /// Moves a number, an enumeration, an ID, a string, a vector or anything with a `ReadWrite`.
    template <class Value>
    void Xfer(Value& value)
    {
        if constexpr (std::is_same_v<Value, bool>)
            XferBool(value);
        else if constexpr (std::is_arithmetic_v<Value> || std::is_enum_v<Value>)
            XferNumber(&value, sizeof value);
        else if constexpr (std::is_same_v<Value, UID>)
            XferReference(value);
        else if constexpr (std::is_same_v<Value, std::string>)
            XferString(value);
        else if constexpr (requires { value.ReadWrite(this); })
            value.ReadWrite(this);
        else if constexpr (requires { value.emplace_back(); })
            XferList(value, [this](auto& element) { Xfer(element); });
        else
            Xfer(value.value);
    }

    template <class... Values>
    void XferAll(Values&... values)
    {
        (Xfer(values), ...);
    }

    /// An int32 count, which is the answer, and each element. The list grows only as elements arrive; a negative count
    /// leaves it empty.
    template <class List, class XferElement>
    int32_t XferElements(List& list, XferElement xferElement)
    {
        auto count = static_cast<int32_t>(list.size());
        Xfer(count);
        if (IsWriting()) {
            for (auto& element : list)
                xferElement(element);
            return count;
        }
        list.clear();
        for (int32_t left = count; left > 0 && IsGood(); --left) {
            xferElement(list.emplace_back());
            if (!IsGood())
                list.pop_back();
        }
        return count;
    }

    /// The same, but a negative count fails the stream.
    template <class List, class XferElement>
    void XferList(List& list, XferElement xferElement)
    {
        if (XferElements(list, xferElement) < 0)
            Fail();
    }
};
