#!/usr/bin/env python3
"""The settings check finds each kind of missing setting in a small checkout, and passes what is there or optional."""

import os
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import settings  # noqa: E402

CHECKOUT = {
    "config/local.json": '{"links": {"help": "/help", "rates_kr": "/rates"}, "envelope_key": "k", "debug": false}',
    "src/app/Links.cpp": """
        std::string Link(const std::string& setting) { return Settings::GetString(setting); }
        void OpenLink(const char* name) { Open(Link(name)); }
        std::string Rates() { return Link(country == "kr" ? "rates_kr" : "links.rates_en"); }
        void Help() { OpenLink(Constants::URL_HELP); }
        void Gone() { OpenLink(Constants::URL_GONE); }
    """,
    "src/app/Constants.h": """
        inline constexpr const char* URL_HELP = "links.help";
        inline constexpr const char* URL_GONE = "links.gone";  // say, "links.help"
    """,
    "src/app/Keys.cpp": """
        // Settings::GetString("in.a.comment") is no read.
        auto key = Engine::Settings::GetString("envelope_key"), raw = Settings::GetString(R"(x")");
        int seconds = 30'000;
        bool on = Engine::Settings::GetBool("links");
        bool debug = Settings::GetBool("debug") && Preferences::GetBool("not.a.setting");
    """,
    "server/Match.cpp": """
        constexpr const char* Setting = "server.seconds";
        int Seconds() { return Settings::Has(Setting) ? Settings::GetInt(Setting) : 300; }
        int Port() { return Settings::GetInt("server.port"); }
    """,
}


class SettingsCheck(unittest.TestCase):
    def test_finds_each_kind_of_missing_setting(self):
        with tempfile.TemporaryDirectory() as root:
            for path, text in CHECKOUT.items():
                os.makedirs(os.path.join(root, os.path.dirname(path)), exist_ok=True)
                with open(os.path.join(root, path), "w") as file:
                    file.write(text + "\n")
            faults = settings.check(root)
        # A raw literal is skipped whole, quotes and all; an object is no setting.
        self.assertEqual(sorted(fault.split(": the setting ")[1].split()[0] for fault in faults), [
            "'links'",
            "'links.gone'",
            "'links.rates_en'",
            "'rates_kr'",
            "'server.port'",
        ])


if __name__ == "__main__":
    unittest.main()
