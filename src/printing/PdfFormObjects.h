#pragma once

// Form objects for the PDF files the print jobs write: a drawing kept once in the file and shown
// at several places of its pages. Each drawing is the one page of a small PDF document written
// like the job's own pages; the finished file gets them, and on each page the places where they
// show, as an update appended to its bytes, so every object the file had stays as it was. A form
// shows beneath what its page draws itself.

#include <QByteArray>
#include <QPointF>
#include <QRectF>

#include <map>
#include <optional>
#include <vector>

// One object of a PDF file: its dictionary or value, and the bytes of a stream as stored.
struct TPdfObject
{
    QByteArray Head;
    bool Stream = false;
    QByteArray Data;
};

// The first page of a PDF document taken apart: its content stream as stored, the object of its
// resources and every object these reach, by their numbers in that document.
struct TPdfFormSource
{
    QByteArray Content;
    // The content's filter entry ("/FlateDecode"), empty when stored plain.
    QByteArray Filter;
    int Resources = 0;
    std::map<int, TPdfObject> Objects;
    // The page's size in points.
    double Width = 0;
    double Height = 0;

    // None when Document is no PDF file with a page of this kind (cross-reference table,
    // contents and resources given as object references).
    static std::optional<TPdfFormSource> Read(const QByteArray &Document);
};

// Where a form shows on a page, in device pixels from the paper's top left corner: its drawing
// moved by Offset, cut to Clip.
struct TPdfFormPlacement
{
    int Form = 0;
    QPointF Offset;
    QRectF Clip;
};

// Document with Forms shown on its pages (Placements[0] on the first page) at Dpi device pixels
// per inch; none when Document cannot be read or a placement names no form.
std::optional<QByteArray> AddPdfForms(const QByteArray &Document, const std::vector<TPdfFormSource> &Forms,
                                      const std::vector<std::vector<TPdfFormPlacement>> &Placements,
                                      double Dpi);
