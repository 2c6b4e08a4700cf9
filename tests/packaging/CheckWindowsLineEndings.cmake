# cmake -DREADME=FILE -P CheckWindowsLineEndings.cmake: fails unless every line of FILE ends in CR LF.
# Read as bytes, since a text read drops the carriage returns.
file(READ "${README}" hex HEX)
string(REGEX REPLACE "(..)" "\\1 " bytes "${hex}")
string(REGEX MATCHALL "0a " lineFeeds "${bytes}")
string(REGEX MATCHALL "0d 0a " lineEnds "${bytes}")
list(LENGTH lineFeeds lineFeedCount)
list(LENGTH lineEnds lineEndCount)
if(lineFeedCount EQUAL 0 OR NOT lineFeedCount EQUAL lineEndCount OR NOT bytes MATCHES "0d 0a $")
    message(FATAL_ERROR "${README}: ${lineFeedCount} lines, of which ${lineEndCount} end in CR LF")
endif()
