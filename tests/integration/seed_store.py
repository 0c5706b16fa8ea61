"""Writes a day of usage and the lists into a fresh Quillet preferences store, in the
store's documented SQLite format, for the tests that start the real program."""

import datetime
import json
import os
import sqlite3

REFERENCE = datetime.datetime(2001, 1, 1, tzinfo=datetime.timezone.utc)


def _seconds(moment):
    return (moment - REFERENCE).total_seconds()


def app(identifier, name, seconds):
    return {"bundleIdentifier": identifier, "appName": name, "duration": seconds,
            "usageType": "app"}


def website(domain, seconds):
    return {"bundleIdentifier": "website." + domain, "appName": domain, "duration": seconds,
            "usageType": "website", "url": "https://" + domain + "/", "domain": domain}


def seed(data_home, records, lists, flags):
    """records: today's records; lists: key -> list of strings; flags: key -> bool."""
    folder = os.path.join(data_home, "quillet")
    os.makedirs(folder, exist_ok=True)
    now = datetime.datetime.now(datetime.timezone.utc)
    day = datetime.datetime.now().strftime("%Y-%m-%d")
    for record in records:
        record.update({"createdAt": _seconds(now), "lastUpdated": _seconds(now),
                       "isWork": False, "dataVersion": 2})
    database = sqlite3.connect(os.path.join(folder, "preferences.sqlite3"))
    database.execute("CREATE TABLE IF NOT EXISTS preferences (key TEXT PRIMARY KEY NOT NULL,"
                     " kind TEXT NOT NULL, value) WITHOUT ROWID")
    rows = [("usage_" + day, "data", json.dumps(records, separators=(",", ":")).encode())]
    rows += [(key, "array", json.dumps(values)) for key, values in lists.items()]
    rows += [(key, "bool", int(value)) for key, value in flags.items()]
    database.executemany("INSERT OR REPLACE INTO preferences VALUES (?, ?, ?)", rows)
    database.commit()
    database.close()


def browsers_read_key():
    """The key of the browsers whose tabs were read today."""
    return "browsersRead_" + datetime.datetime.now().strftime("%Y-%m-%d")


def stored_text(data_home, key):
    database = sqlite3.connect(os.path.join(data_home, "quillet", "preferences.sqlite3"))
    row = database.execute("SELECT value FROM preferences WHERE key = ?", (key,)).fetchone()
    database.close()
    return row[0] if row else None


def stored_list(data_home, key):
    text = stored_text(data_home, key)
    return json.loads(text) if text is not None else None
