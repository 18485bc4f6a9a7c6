#!/usr/bin/env python3
"""The check of the feature map finds each kind of fault in a small checkout, and passes a map that holds."""

import os
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import features  # noqa: E402

TREE = {
    "src/state/mail/MailViewModel.cpp": "MailCategory MailViewModel::GetMailTapType(int item);",
    "src/screens/mail/MailPageController.cpp": "",
    "src/screens/hud/StatusBarController.cpp": "",
    "src/net/packet/records/MailPackets.h": "struct PostDataPacket;",
    "content/views/mail/mailbox_page.xml": '<page id="mailBoxButton"/>',
    "content/text/mail.tsv": "Term\tko\tja\tzh-TW\ten",
    "content/tables/Mail.txt": "Index\tPostType",
    "content/tables/Gacha0.txt": "Index",
    "content/tables/Gacha1.txt": "Index",
    "server/rules/Mailbox.cpp": "",
    "tests/journeys/rewards/Mailbox.cpp": "",
}
HEADER = "| feature | floors | templates | texts | tables | server | tests | also called |\n|---|---|---|---|---|---|---|---|\n"
GOOD = ("| mailbox | `src/{state,screens}/mail/`, `src/screens/hud/`, `src/net/packet/records/MailPackets.h` | "
        "`content/views/mail/` | `mail.tsv` | `Mail`, `Gacha*` | `Mailbox.cpp` | `tests/journeys/rewards/Mailbox.cpp` | "
        "post (`PostDataPacket`, `PostType`), a tab is a tap (`GetMailTapType`) |\n")


def faults_of(doc, extra=None):
    with tempfile.TemporaryDirectory() as root:
        for path, text in {**TREE, **(extra or {}), features.DOC: doc}.items():
            os.makedirs(os.path.join(root, os.path.dirname(path)), exist_ok=True)
            with open(os.path.join(root, path), "w") as file:
                file.write(text + "\n")
        return features.check(root)


class FeatureMapCheck(unittest.TestCase):
    def test_a_map_that_holds_passes(self):
        self.assertEqual(faults_of("# Features\n\nSee `content/tables/Mail.txt`.\n\n" + HEADER + GOOD), [])

    def test_finds_each_kind_of_fault(self):
        wrong = (GOOD.replace("`src/{state,screens}/mail/`", "`src/{state,screens}/post/`")
                 .replace("`mail.tsv`", "`post.tsv`")
                 .replace("`Mail`, `Gacha*`", "`Mail`, `Draw*`")
                 .replace("`Mailbox.cpp`", "`Posts.cpp`")
                 .replace("`tests/journeys/rewards/Mailbox.cpp`", "`tests/journeys/rewards/`, `tests/rewards/`")
                 .replace("`GetMailTapType`", "`GetMailTabType`")
                 .replace("`content/views/mail/`", "`content/views/mail/mailbox_page.xml/`, `mailbox_page`"))
        faults = faults_of(HEADER + wrong + "\nAnd `docs/gone.md`.\n", {"tests/journeys/rewards/Gear.cpp": ""})
        self.assertEqual(sorted(faults), sorted([
            "docs/features.md:3: `src/{state,screens}/post/` is not in the tree",
            "docs/features.md:3: `content/views/mail/mailbox_page.xml/` is not in the tree",
            "docs/features.md:3: `mailbox_page` in the column templates is not a path",
            "docs/features.md:3: `content/text/post.tsv` is not in the tree",
            "docs/features.md:3: `content/tables/Draw*.txt` is not in the tree",
            "docs/features.md:3: `server/rules/Posts.cpp` is not in the tree",
            "docs/features.md:3: `tests/rewards/` is not in the tree",
            "docs/features.md:3: the name `GetMailTabType` is nowhere in src, server, content/tables, content/views",
            "docs/features.md:5: `docs/gone.md` is not in the tree",
            "docs/features.md: no row names src/state/mail/",
            "docs/features.md: no row names src/screens/mail/",
            "docs/features.md: no row names content/views/mail/",
            "docs/features.md: no row names content/text/mail.tsv",
            "docs/features.md: no row names content/tables/Gacha0.txt",
            "docs/features.md: no row names content/tables/Gacha1.txt",
            "docs/features.md: no row names server/rules/Mailbox.cpp",
        ]))

    def test_a_name_counts_only_at_the_start_of_a_word(self):
        doc = HEADER + GOOD.replace("`GetMailTapType`", "`MailTapType`")
        self.assertEqual(faults_of(doc), [
            "docs/features.md:3: the name `MailTapType` is nowhere in src, server, content/tables, content/views"])


if __name__ == "__main__":
    unittest.main()
