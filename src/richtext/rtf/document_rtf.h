#pragma once

class FTParagraph;
class RTFWriter;

// The RTF writer and reader as the documents' RTF conversion (FTDocument::getRTF, setRTF,
// insertRtfString). The program, and every test, benchmark and fuzz program that converts
// documents to or from RTF, calls this once at start-up.
void registerRtfConversion();

// Describes the paragraph to the writer: its attributes, then each item.
void describeParagraph(FTParagraph &paragraph, RTFWriter &writer);
