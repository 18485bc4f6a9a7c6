/*
 * Checks the byte containers and the message reader and writer built for network data: growth,
 * limits, views and wrap-around. Bytes go in through a writer or a queue and come out through a
 * reader that stays inside its view and leaves its position alone when a checked call is refused.
 * Many cases pass INT_MAX, because adding it to an offset would overflow an int and could slip
 * past a range check. One test joins the parts by feeding an encoded frame through a queue one
 * byte at a time.
 */
#include "net/zentrel/collections/StreamQueue.h"
#include "net/zentrel/format/LiteFormatExtensions.h"
#include "tests/net/zentrel/Checks.h"

namespace {

using namespace Zentrel;
using testing::ElementsAre;
using testing::ElementsAreArray;
using Testing::Hex;

TEST(TArray, GrowsByItsPolicyAndKeepsStaleSlots) {
    using enum BufferGrowingMode;
    // Columns are mode, current count, desired count and expected capacity. Normal adds an eighth
    // of the current count, at least 4 and at most 1024: 128 / 8 = 16, so 129 becomes 145.
    // ForSpeed starts at 64 spare slots, and ForMemoryUsage adds none.
    const std::tuple<BufferGrowingMode, int, int, int> cases[] = {
        {Normal, 0, 128, 132}, {Normal, 128, 129, 145},      {Normal, 100'000, 100'001, 101'025},
        {ForSpeed, 0, 10, 74}, {ForSpeed, 1000, 1001, 1126}, {ForMemoryUsage, 50, 51, 51}};
    for (const auto& [mode, count, desired, capacity] : cases) {
        ByteArray array(count);
        array.GrowingMode = mode;
        EXPECT_EQ(array.CalcAppropriateCapacity(desired), capacity);
    }

    ByteArray array(Hex("01 02 03"));
    // Inserts 07 08 09, giving 1 7 8 9 2 3. Appending the array to itself doubles that, and
    // removing five from index 6 leaves only the last 3 of the second half.
    array.InsertRange(1, Hex("06 07 08 09"), 1, 3);
    array.AddRange(array.Span());  // from itself, across a reallocation
    array.RemoveRange(6, 5);
    EXPECT_THAT(array.Span(), ElementsAre(1, 7, 8, 9, 2, 3, 3));
    array.Clear();
    // Clear drops the count but not the contents, so the two slots come back as 01 07, which is
    // "AQc=" in Base64. Code that enlarges the count this way has to overwrite the slots itself.
    array.SetCount(2);
    EXPECT_EQ(array.ToString(), "AQc=");
    EXPECT_FAILS(array[2], "2 / 2");
    EXPECT_FAILS(array.SetCount(-1), "negative array length: -1");
    // 2 + INT_MAX does not fit an int; the call must throw before it touches the count.
    EXPECT_THROW(array.InsertUninitialized(1, INT_MAX), ArgumentException);
    EXPECT_EQ(array.Count(), 2);
}

TEST(TArray, LeavesAnExternalBufferWhenItOutgrowsIt) {
    Bytes external(2);
    ByteArray array;
    // The 2 is room and not content: the array starts empty, and the next two bytes land in the
    // caller's buffer.
    array.UseExternalBuffer(external, 2);
    EXPECT_FAILS(array.UseExternalBuffer(external, 2), "TArray.UseExternalBuffer");
    array.AddRange(Hex("01 02"));
    // The third byte does not fit, so the contents move to a buffer of the array's own. The later
    // write to slot 0 therefore no longer reaches the external one.
    array.Add(3);
    array[0] = 9;
    EXPECT_THAT(external, ElementsAre(1, 2));
    EXPECT_THAT(array.Span(), ElementsAre(9, 2, 3));
}

TEST(MessageOut, StopsAtItsLimitsAndKeepsWhatWasWritten) {
    MessageOut output;
    output.MakeHole(1'048'572);
    // A varint reserves its longest form, five bytes, before it is encoded. The value 1 would need
    // one byte, yet 1,048,572 + 5 is over the limit, while the fixed four bytes after it fit
    // exactly.
    EXPECT_FAILS(output.WriteVarint32(1), "requested-length=1,048,577 limit=1,048,576 exceeded=1");
    EXPECT_THROW(output.MakeHole(INT_MAX), MessageFormatException);
    output.WriteFixed32(7);
    EXPECT_EQ(output.WritableLength(), 0);

    Bytes external(16);
    MessageOut fixed(MessageOutExternalBuffer::AsArg(external, 16));
    fixed.WriteRawBytes(Bytes(16, 0xAB));
    // An external buffer is never outgrown here: the seventeenth byte fails and the sixteen
    // already written stay.
    EXPECT_FAILS(fixed.WriteFixed8(0), "requested-length=17, buffer-length=16");
    EXPECT_EQ(external, Bytes(16, 0xAB));
}

TEST(MessageOut, HolesAreFilledLater) {
    MessageOut output;
    const int hole = output.MakeHole(4);
    output.WriteRawBytes(Hex("A1 A2 A3 A4 A5 A6"));
    // Stores the length at this moment, 10 or 0A. The insertion and removal below do not update
    // it, so it must be poked last if it is to describe the final message.
    output.PokeFixed32(hole, output.Length());
    output.PokeFixed16(output.InsertHole(5, 2), 0x1234);
    output.RemoveRange(8, 3);
    EXPECT_EQ(output.ToArray(), Hex("0A 00 00 00 A1 34 12 A2 A6"));
    // Nine bytes are left, so 5 is the last position where four bytes fit.
    for (const int pos : {-1, 6, INT_MAX}) EXPECT_THROW(output.PokeFixed32(pos, 0), ArgumentOutOfRangeException);
    EXPECT_THROW(output.WriteRawBytes(Bytes(4), 2, INT_MAX), ArgumentOutOfRangeException);
    EXPECT_FAILS(output.SetLength(10), "length must be <= _writtenLength");
}

TEST(MessageIn, VarintsKeepTheirLowBitsAndStayInTheView) {
    // AC 02 encodes 300, or 0x12C, of which the low eight bits are 0x2C.
    EXPECT_EQ(MessageIn(Hex("AC 02")).ReadVarint8(), 0x2C);
    EXPECT_EQ(MessageIn(Hex("FF FF FF FF FF FF FF FF FF 01")).ReadVarint64(), UINT64_MAX);
    // A negative 32-bit value is sent sign-extended in ten bytes, so the narrow read has to accept
    // all ten.
    EXPECT_EQ(MessageIn(Hex("FF FF FF FF FF FF FF FF FF 01")).ReadVarint32(), UINT32_MAX);
    EXPECT_FAILS(MessageIn(Hex("FF FF FF FF FF FF FF FF FF FF 01")).ReadVarint64(), "malformed varint");

    MessageIn input(Hex("80 80 01"));
    // The view ends before the 01 that would finish the varint; reading on would take a byte that
    // belongs to whatever follows the view.
    input.AdjustView(2);
    EXPECT_FAILS(input.ReadVarint32(), "malformed varint");
}

TEST(MessageIn, HugeLengthsDoNotWrapPastTheChecks) {
    const Bytes data = Hex("00 01 02 03 04 05 06 07 08 09");
    EXPECT_THROW(MessageIn(data, 4, 7), ArgumentOutOfRangeException);
    EXPECT_THROW(MessageIn(data, 4, INT_MAX), ArgumentOutOfRangeException);
    MessageIn input(data, 4, 6);
    // Raises the size limit so that the next calls are stopped by the end of the data and not by
    // that limit.
    input.SetMessageMaxLength(INT_MAX);
    EXPECT_FAILS(input.Skip(INT_MAX), "ended unexpectedly");
    EXPECT_FAILS(input.ReadRawBytes(INT_MAX), "ended unexpectedly");
    EXPECT_THROW(input.AdjustView(INT_MAX), ArgumentOutOfRangeException);
    EXPECT_THROW(input.PopView({0, 11}), ArgumentOutOfRangeException);
    // Positions count from the start of the array, so 3 lies before this reader's first byte at 4.
    EXPECT_THROW(input.SetPosition(3), ArgumentOutOfRangeException);
    // None of the refused calls moved the position: reading still begins at 04.
    EXPECT_EQ(input.ReadFixed32(), 0x07060504u);
    EXPECT_EQ(MessageIn(input).ReadRawBytes(2), Hex("08 09"));
}

TEST(MessageIn, TheNestingLimitIsBoundedAndACopyIsItsOwn) {
    MessageIn input;
    input.SetRecursionLimit(1024);
    for (const int refused : {-1, 1025}) EXPECT_THROW(input.SetRecursionLimit(refused), ArgumentOutOfRangeException);
    input.SetRecursionLimit(1);
    input.IncreaseRecursionDepth();
    EXPECT_FAILS(input.IncreaseRecursionDepth(), "too many levels of nesting");

    Bytes data = Hex("01 02");
    // The shared reader looks at the caller's bytes, so it sees the later change to data[0], and
    // data must outlive it.
    MessageIn copied(MessageInExternalArgs::CopyFrom(data)), shared(MessageInExternalArgs::SharedFrom(data, 1));
    data[0] = 9;
    EXPECT_EQ(copied.ReadFixed16(), 0x0201);
    EXPECT_EQ(shared.ReadFixed8(), 9);
    EXPECT_TRUE(shared.AtEnd());
    EXPECT_THROW(MessageInExternalArgs::SharedFrom(data, 3), ArgumentOutOfRangeException);
}

TEST(MessageIn, RawReadsCheckTheirTargetBeforeTheInput) {
    MessageIn input(Hex("01 02"));
    Bytes target(2);
    // With an empty target and nothing to read, the offset is not looked at. A real target refuses
    // a negative offset even for zero bytes, but accepts one past its end.
    input.ReadRawBytes({}, -1, 0);
    EXPECT_THROW(input.ReadRawBytes({}, 0, 1), InvalidOperationException);
    EXPECT_THROW(input.ReadRawBytes(target, -1, 0), ArgumentOutOfRangeException);
    input.ReadRawBytes(target, 5, 0);
    EXPECT_THROW(input.ReadRawBytes(target, 1, 2), ArgumentOutOfRangeException);
    EXPECT_EQ(input.Position(), 0);
    input.ReadRawBytes(target, 0, 2);
    EXPECT_EQ(target, Hex("01 02"));
}

TEST(StreamQueue, CompactsSmallRemaindersAndGrowsOnlyWhenFull) {
    StreamQueue queue(8192);
    queue.EnqueueCopy(Bytes(8192, 1));
    EXPECT_EQ(queue.Block().size(), 8192u);
    // Leaves 4192 bytes, too many to be worth moving, so the head stays at 4000. The next 4000
    // bytes fit only once that remainder is shifted to the front: 4192 + 4000 = 8192.
    queue.DequeueNoCopy(4000);
    EXPECT_EQ(queue.HeadPosition(), 4000);
    queue.EnqueueCopy(Bytes(4000, 2));
    EXPECT_EQ(queue.Block().size(), 8192u);
    queue.EnqueueCopy(Bytes(1, 3));
    EXPECT_EQ(queue.Block().size(), 16385u);
    // Two bytes remain, few enough to be moved to the front at once.
    queue.DequeueNoCopy(8191);
    EXPECT_EQ(queue.HeadPosition(), 0);
    EXPECT_THAT(queue.Content(), ElementsAre(2, 3));
    Bytes copy(3);
    EXPECT_THROW(queue.GetBlockedData(copy, 0, 3), ArgumentOutOfRangeException);
    // Dequeuing more than is queued is cut down to what is there, whereas copying out more throws.
    EXPECT_EQ(queue.DequeueNoCopy(100), 2);
}

TEST(StreamQueue, AFrameFedByteByByteDecodesOnce) {
    const std::string payload(20'000, 'x');  // Its length takes three bytes.
    MessageOut frame;
    LiteFormatExtensions::Write(frame, payload);

    StreamQueue queue(64);
    std::vector<std::string> decoded;
    for (int index = 0; index < frame.Length(); ++index) {
        queue.EnqueueCopy(frame.Data(), index, 1);
        MessageIn input(queue.Content());
        if (std::string text; LiteFormatExtensions::TryRead(input, text)) decoded.push_back(text);
        // The position is 0 until the frame is complete, so nothing is dropped early; the last
        // byte then releases all 20,003 at once.
        queue.DequeueNoCopy(input.Position());
    }
    EXPECT_THAT(decoded, ElementsAre(payload));
    EXPECT_EQ(queue.Length(), 0);
}

TEST(ByteStreamQueue, WrapsAroundAndGrowsInOrder) {
    ByteStreamQueue queue(8, 4);
    queue.Enqueue(Hex("00 00 00 00 00 01"));
    queue.DequeueNoCopy(5);
    // The one remaining byte sits at index 5, so these five fill 6 and 7 and continue at 0.
    // Readable memory is only the unbroken run up to the end of the buffer.
    EXPECT_TRUE(queue.Enqueue(Hex("02 03 04 05 06")));
    EXPECT_THAT(queue.ReadableMemory(), ElementsAre(1, 2, 3));
    EXPECT_EQ(queue.WritableSpanLength(), 2);

    // False means that nothing was queued, but the buffer has grown to 6 + 3 + 4 = 13, so the
    // caller repeats the call.
    EXPECT_FALSE(queue.Enqueue(Hex("07 08 09")));
    EXPECT_EQ(queue.Capacity(), 13);
    EXPECT_TRUE(queue.Enqueue(Hex("07 08 09")));
    Bytes all(10);
    // Ten bytes are asked for and nine are queued: nothing is taken, and the next call still finds
    // all nine.
    EXPECT_FALSE(queue.Dequeue(all));
    EXPECT_TRUE(queue.Dequeue(all, 1, 9));
    EXPECT_THAT(all, ElementsAreArray({0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
    EXPECT_TRUE(queue.IsEmpty());
}

}  // namespace
