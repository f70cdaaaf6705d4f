#pragma once

class QFileDialog;

// The six view styles of the owner-open dialog (Settings.ini sections
// LargeIcon ... Tile), mapped onto Qt's own file dialog.
enum class FileViewStyle { LargeIcon, SmallIcon, List, Report, Thumbnail, Tile };

// large icons: icon grid, 32 px; small icons: icon rows, 16 px; list: Qt's
// list; details: Qt's detail view; thumbnails: icon grid, 96 px; tiles:
// 48 px icons with the name beside them, in rows.
void applyFileViewStyle(QFileDialog& dialog, FileViewStyle style);
// The styles Settings.ini sets to 1, each in turn: the last one wins.
void applySettingsFileViewStyle(QFileDialog& dialog);

// The options the main window's file dialogs share: Qt's own dialog (so
// the view can be set), no places bar, nothing added to recent documents.
void prepareRecordFileDialog(QFileDialog& dialog, bool resizable);
