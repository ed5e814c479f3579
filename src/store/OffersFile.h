#pragma once

#include "ValueSets.h"

#include <QList>
#include <QLocale>
#include <QString>
#include <QStringList>

// One offer: a name and a complete copy of the worksheet's figures as they
// stood when it was added.
struct Offer
{
    QString section; // where the file keeps it ("Offer3"); names it for removal
    QString name;
    // By the name of their catalogue row (OffersFile::storedRows()), each of
    // its row's own type.
    StoredValues figures;

    friend bool operator==(const Offer &, const Offer &) = default;
};

// The offers the seller keeps side by side, in offers.ini beside the value
// file. Each offer is a section "[Offer<n>]" holding its name and one key for
// every stored input of the figure catalogue, under the catalogue's own key,
// plus the closing month's text; a row added to the catalogue is kept in
// offers with no further change. Numbers are written as the value file writes
// them and read back under any regional settings; the name and the month in
// quotes, so that any text reads back exactly.
//
// Every change reads the file afresh, makes it and saves it at once, through
// the same INI service and crash-safe write as the value file: lines and
// sections this program does not know, comments and line endings stay as
// they were. A file that cannot be read (binary, larger than the service
// reads, not a regular file) is never written over; it can be moved aside to
// start a new list.
class OffersFile
{
public:
    static constexpr int maxOffers = 50;
    static constexpr int maxNameLength = 40;
    static constexpr char fileName[] = "offers.ini";

    enum class State {
        Missing, // no file yet: no offers
        Read,
        Damaged, // could not be read; reason() says why
    };

    struct Contents
    {
        State state = State::Missing;
        QList<Offer> offers; // in the file's order
        // Sections of offers that could not be read (a number that is no
        // number, a text with broken quotes, no name): not shown, and left in
        // the file as they are.
        QStringList skipped;
        QString reason; // for a damaged file: what is wrong with it

        friend bool operator==(const Contents &, const Contents &) = default;
    };

    explicit OffersFile(QString path, QLocale locale = QLocale());

    QString path() const { return m_path; }

    Contents read() const;

    // Adds an offer after the others and saves the file; returns it as read
    // back. Raises UserError for a name checkName() refuses, for a list that
    // is full and for a damaged file, and UserError with the system's reason
    // when the file cannot be written. The folder is made when missing.
    Offer add(const QString &name, const StoredValues &figures) const;

    // Removes the offer kept in `section` and saves; false when the file
    // holds no such offer (any more). Raises as add() does.
    bool remove(const QString &section) const;

    // Moves a damaged file aside, to the file's name with ".damaged" added,
    // or with "-2", "-3", ... after that where such a file is already there:
    // nothing is ever written over. Returns the new path; raises UserError
    // when the file cannot be moved.
    QString keepDamaged() const;

    // Raises UserError saying what is wrong when `name` cannot name a new
    // offer beside `offers`: empty (or blanks only), longer than
    // maxNameLength characters, or the name of one of them (letter case and
    // surrounding blanks aside).
    static void checkName(const QString &name, const QList<Offer> &offers);
    // Raises UserError when `offers` is a full list: maxOffers of them.
    static void checkRoom(const QList<Offer> &offers);
    // The one of `offers` named `name`, letter case and surrounding blanks
    // aside; nullptr when none is.
    static const Offer *namedLike(const QString &name, const QList<Offer> &offers);

    // The catalogue rows an offer keeps: every stored input entry field, and
    // the closing-month box.
    static QList<const Figure *> storedRows();

private:
    QString m_path;
    QLocale m_locale;
};
