1
1
1
1
{\rtf1\ansi\ansicpg1252\deff0\deflang1033{\fonttbl{\f0\fswiss\fcharset0 Arial;}}
{\colortbl ;}
{\*\generator KORVA 2018;}\viewkind4\uc1
\pard\qc\f0\fs28\b <Preparer's Company Name>\b0\fs22\par
<Preparer's Company Address Line 1>\par
<Preparer's Company Address Line 2>\par
<Preparer's City, State, and Zip>\par
<Preparer's Phone Number>\par
\pard\f0\fs22\par
<Current Date>\par
\par
<Business Name>\par
<Principle DC Business Address>\par
<Business Address (Continued)>\par
<Business Address City>, <Business Address State>  <Business Address ZIP>\par
\par
\b Re:\tab District of Columbia Personal Property Tax Return, Form FP-31, for <Tax Year>\b0\par
\par
Dear <Business Name>:\par
\par
\pard\sa120\f0\fs22 Enclosed is your <Tax Year> District of Columbia Personal Property Tax Return, Form FP-31, for the tax year beginning July 1, 2017 and ending June 30, 2018. Please review the return carefully. If it is complete and correct, sign and date it on page 2 where indicated and keep a copy for your records.\par
The return must be filed on or before \b <Tax Due Date>\b0 . The total due with this return is \b <Total Taxes Due>\b0 . If an amount is due, make your check payable to the DC Treasurer, write your Federal Employer Identification Number on it, and mail it with the enclosed payment voucher, Form FP-31P, and the signed return to the address shown on the voucher.\par
If an extension of time to file was requested for you, the return must be filed by <Tax Extension Date>. An extension of time to file is not an extension of time to pay: tax not paid by the original due date is charged penalty and interest.\par
Should you have any questions about your return, please call me at <Preparer's Phone Number>. Thank you for the opportunity to serve you.\par
\pard\f0\fs22\par
Sincerely,\par
\par
\par
<Preparer's Name>\par
<Preparer's Company Name>\par
\par
Enclosures:\tab Form FP-31 (<Tax Year>)\par
\tab Form FP-31P payment voucher
}
