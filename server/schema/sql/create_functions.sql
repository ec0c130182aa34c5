-- The two mail-address functions: a header text is a name followed by the address in angle
-- brackets, or a bare address.

-- The text between the first "<" and the first ">" when that ">" follows the "<"; else the text.
CREATE FUNCTION ExtractEmailAddress(aEmail varchar(255)) RETURNS varchar(255)
LANGUAGE plpgsql IMMUTABLE AS $$
DECLARE
  opening integer := strpos(aEmail, '<');
  closing integer := strpos(aEmail, '>');
BEGIN
  IF opening > 0 AND closing > opening THEN
    RETURN substr(aEmail, opening + 1, closing - opening - 1);
  END IF;
  RETURN aEmail;
END
$$
GO

-- The text without its bracketed address and double quotes (blanks stay); a result that still
-- holds an at sign is an address, not a name, and gives the empty text.
CREATE FUNCTION ExtractRealName(aEmail varchar(255)) RETURNS varchar(255)
LANGUAGE plpgsql IMMUTABLE AS $$
DECLARE
  opening integer := strpos(aEmail, '<');
  closing integer := strpos(aEmail, '>');
  name varchar(255) := aEmail;
BEGIN
  IF opening > 0 AND closing > opening THEN
    name := replace(left(aEmail, opening - 1) || substr(aEmail, closing + 1), '"', '');
  END IF;
  IF strpos(name, '@') > 0 THEN
    RETURN '';
  END IF;
  RETURN name;
END
$$
GO
