#pragma once

#include "net/zentrel/format/FlexRecord.h"

namespace Testing {

struct Greeting : Zentrel::FlexRecord<Greeting> {
    static constexpr std::string_view TypeName = "Greeting";
    Zentrel::FlexField<1, Zentrel::FlexKind::SInt64> sender;
    Zentrel::FlexField<2, Zentrel::FlexKind::String> text;
    Zentrel::FlexField<3, Zentrel::FlexKind::Bool> urgent;
    FIELDS(sender, text, urgent);
};

/// A later version of Greeting, with a field of every wire type and a tag of two bytes.
struct Letter : Zentrel::FlexRecord<Letter> {
    static constexpr std::string_view TypeName = "Letter";
    Zentrel::FlexField<1, Zentrel::FlexKind::SInt64> sender;
    Zentrel::FlexField<4, Zentrel::FlexKind::Int32> offset;
    Zentrel::FlexField<5, Zentrel::FlexKind::SFixed8> mood;
    Zentrel::FlexField<6, Zentrel::FlexKind::Fixed16> port;
    Zentrel::FlexField<7, Zentrel::FlexKind::Float> weight;
    Zentrel::FlexField<8, Zentrel::FlexKind::DateTime> sent;
    Zentrel::FlexField<9, Zentrel::FlexKind::Uuid> id;
    Zentrel::FlexField<10, Zentrel::FlexKind::Bytes> attachment;
    Zentrel::FlexField<16, Zentrel::FlexKind::Struct<Greeting>> greeting;
    FIELDS(sender, offset, mood, port, weight, sent, id, attachment, greeting);
};

inline Greeting SampleGreeting() {
    Greeting greeting;
    greeting.sender = 5;
    greeting.text = "ab";
    greeting.urgent = true;
    return greeting;
}

inline Letter SampleLetter() {
    Letter letter;
    letter.sender = -70000;
    letter.offset = -1;
    letter.mood = int8_t{-3};
    letter.port = uint16_t{8080};
    letter.weight = 1.5f;
    letter.sent = Zentrel::DateTime(2020, 5, 2, 10, 30, 45);
    letter.id = Zentrel::Guid::Parse("00112233-4455-6677-8899-AABBCCDDEEFF");
    letter.attachment = Zentrel::Bytes{1, 2, 3};
    letter.greeting = SampleGreeting();
    return letter;
}

/// A record that may hold another of its kind, to any depth.
struct Chain : Zentrel::IGeneratedStruct {
    static constexpr uint32_t NextTag = Zentrel::FlexFormat::MakeTag(1, Zentrel::WireType::LengthPrefixed);

    void Write(Zentrel::IMessageOut& output) const override {
        if (!next) return;
        Zentrel::FlexFormat::WriteTag(output, NextTag);
        Zentrel::FlexFormat::WriteStruct(output, *next);
    }
    void Read(Zentrel::IMessageIn& input) override {
        while (const uint32_t tag = Zentrel::FlexFormat::ReadTag(input)) {
            if (tag == NextTag) {
                next = std::make_shared<Chain>(Zentrel::FlexFormat::ReadStruct<Chain>(input));
            } else {
                Zentrel::FlexFormat::SkipField(input, tag);
            }
        }
    }
    int GetByteLength() const override { return next ? 1 + Zentrel::FlexFormat::GetByteLength_Struct(*next) : 0; }
    std::string ToStringCore(bool) const override { return next ? "+" + next->ToString() : ""; }

    std::shared_ptr<Chain> next;
};

}  // namespace Testing
