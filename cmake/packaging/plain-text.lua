-- A pandoc filter for the Windows ZIP's plain-text guides (pandoc -t plain): the text keeps to the
-- width pandoc is given, so that Notepad shows every line whole.
--
-- A table wider than that gets column widths, which make pandoc wrap its cells: each column at
-- least as wide as its longest word, the rest of the width shared out by how much text each
-- column holds. A picture is named by its file, which the ZIP holds beside the text, in the
-- text's language; so is a file a link leads to. The title and the chapters are underlined.

local width = tonumber(PANDOC_WRITER_OPTIONS.columns) or 100

-- pandoc indents a table by 2, keeps the text of a cell 2 narrower than its column, and puts one
-- space between two columns.
local indent = 2
local pad = 2
local gap = 1

local function cellText(cell)
    return pandoc.utils.stringify(cell.contents)
end

-- The longest piece of a cell that pandoc cannot break: a word, or a code span kept whole.
local function longestWord(cell)
    local longest = 1
    local function measure(text)
        longest = math.max(longest, utf8.len(text) or #text)
    end
    for _, block in ipairs(cell.contents) do
        pandoc.walk_block(block, {
            Str = function(str) measure(str.text) end,
            Code = function(code) measure(code.text) end,
        })
    end
    return longest
end

-- Every row of the table: the head's and the bodies'.
local function rows(tbl)
    local all = {}
    for _, row in ipairs(tbl.head.rows) do
        table.insert(all, row)
    end
    for _, body in ipairs(tbl.bodies) do
        for _, row in ipairs(body.body) do
            table.insert(all, row)
        end
    end
    return all
end

-- A code span of single-spaced words may break between them like any text (plain text shows
-- it without marks anyway); one with runs of spaces stays whole, its spaces being part of it.
local function breakableCode(code)
    if code.text:find("  ") or code.text:find("^ ") or code.text:find(" $") then
        return nil
    end
    local inlines = {}
    for word in code.text:gmatch("[^ ]+") do
        if #inlines > 0 then
            table.insert(inlines, pandoc.Space())
        end
        table.insert(inlines, pandoc.Str(word))
    end
    return inlines
end

local function fitTable(tbl)
    local count = #tbl.colspecs
    local word, whole = {}, {}
    for i = 1, count do
        word[i], whole[i] = 1, 1
    end
    for _, row in ipairs(rows(tbl)) do
        for i, cell in ipairs(row.cells) do
            local text = cellText(cell)
            word[i] = math.max(word[i], longestWord(cell))
            whole[i] = math.max(whole[i], utf8.len(text) or #text)
        end
    end

    local room = width - indent - (pad + gap) * count + gap
    local natural = 0
    for i = 1, count do
        natural = natural + whole[i]
    end
    if natural <= room then
        return nil -- it fits as it is
    end

    -- Each column its longest word; the rest shared by the text beyond it, no column wider than
    -- its longest cell. Sharing in rounds gives what a full column cannot take to the others.
    local columns, spare, wanting = {}, room, {}
    for i = 1, count do
        columns[i] = word[i]
        spare = spare - word[i]
        if whole[i] > word[i] then
            wanting[i] = true
        end
    end
    while spare > 0 and next(wanting) do
        local weight = 0
        for i in pairs(wanting) do
            weight = weight + (whole[i] - columns[i])
        end
        local given = 0
        for i in pairs(wanting) do
            local share = math.floor(spare * (whole[i] - columns[i]) / weight)
            share = math.min(share, whole[i] - columns[i])
            columns[i] = columns[i] + share
            given = given + share
            if columns[i] >= whole[i] then
                wanting[i] = nil
            end
        end
        if given == 0 then
            -- What rounding left: one character each, widest text first.
            for i in pairs(wanting) do
                if spare - given == 0 then
                    break
                end
                columns[i] = columns[i] + 1
                given = given + 1
            end
        end
        spare = spare - given
    end

    -- pandoc takes a width as the share of the line that a column and the space after it get,
    -- rounded down to characters (so a hair more keeps the division from falling just short);
    -- the shares must not add up to more than the whole line.
    for i = 1, count do
        tbl.colspecs[i] = {tbl.colspecs[i][1], (columns[i] + pad + gap) / width + 1e-9}
    end
    return tbl
end

-- The text's language (metadata "lang", it or en), for the words the filter writes itself.
local language = "en"
local pictureWord = {en = "picture", it = "immagine"}

local function readLanguage(meta)
    if meta.lang and pandoc.utils.stringify(meta.lang) == "it" then
        language = "it"
    end
end

local function namePicture(image)
    local name = image.src
    local caption = pandoc.utils.stringify(image.caption)
    local word = pictureWord[language]
    if caption ~= "" then
        return pandoc.Str("[" .. word .. " " .. name .. ": " .. caption .. "]")
    end
    return pandoc.Str("[" .. word .. " " .. name .. "]")
end

-- A link to a file beside the text shows that file's name, which plain text would drop when the
-- link's own text says something else; a link to a place in the same text, or to an address,
-- shows its text.
local function nameLinkedFile(link)
    local target = link.target
    if target:find("^#") or target:find("^%a[%w+.-]*:") then
        return nil
    end
    local text = pandoc.utils.stringify(link.content)
    if text == target then
        return link.content
    end
    local inlines = link.content
    inlines:insert(pandoc.Str(" (" .. target .. ")"))
    return inlines
end

-- The title and the chapters underlined, as plain text marks them (pandoc writes every heading
-- as a bare line).
local function underline(header)
    if header.level > 2 then
        return nil
    end
    local text = pandoc.utils.stringify(header.content)
    local rule = string.rep(header.level == 1 and "=" or "-", utf8.len(text) or #text)
    return pandoc.Plain({pandoc.Str(text), pandoc.LineBreak(), pandoc.Str(rule)})
end

-- Code spans first, so that the tables are measured as they will be written.
return {
    {Meta = readLanguage},
    {Code = breakableCode, Link = nameLinkedFile},
    {Table = fitTable, Image = namePicture, Header = underline},
}
