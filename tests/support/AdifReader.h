#pragma once

// A reader of ADIF files, written from the ADIF definition and independent of
// the exporter: a header of free text and fields ended by <eoh> (the header is
// absent when the file starts with '<'), then records of fields ended by <eor>.
// A field is <name:length[:type]>value; names are case-insensitive; the length
// counts bytes; text between fields is ignored.

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QString>

namespace adif {

using Fields = QMap<QByteArray, QByteArray>; // lower-case name -> value bytes

struct File {
    bool ok = false;
    QString error;         // why the reading stopped, when !ok
    QByteArray headerText; // the free text of the header, fields included
    Fields header;
    QList<Fields> records;
};

File read(const QByteArray& data);

} // namespace adif
