# Year-end, VAT and charts: logic without widgets in pm3logic, pages in pm3ui (none yet).
