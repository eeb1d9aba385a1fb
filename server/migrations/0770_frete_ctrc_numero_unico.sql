-- A freight bill's number is the company's and the series' once: two workstations saving at the
-- same instant cannot both store it.
CREATE UNIQUE INDEX UX_FRETE_CTRC_NUMERO ON NOVRA_PEC.FRETE_CTRC (CODIGO_EMPRESA, SERIE, NUMERO_CTRC);
