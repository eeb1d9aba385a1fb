-- What the payable title editor reads besides the title: the minimum due-date term of a company
-- and the conversions whose destination a title is.
ALTER TABLE NOVRA_FIN.PARAMETROS ADD DIAS_MINIMO_VENCIMENTO NUMBER(5);

CREATE TABLE NOVRA_FIN.ITEM_CONVERSAO_PAGAR (
  SEQUENCIAL_CONVERSAO      NUMBER(10) NOT NULL,
  SEQUENCIAL_TITULO_ORIGEM  NUMBER(10),
  SEQUENCIAL_TITULO_DESTINO NUMBER(10),
  VALOR                     NUMBER(15,2)
);

-- The user's right to change the distribution of an approved or endorsed title.
ALTER TABLE NOVRA_RH.FUNCIONARIO ADD ALTERAR_DISTRIBUICAO NUMBER(1);

-- How many days after its emission a title with cost lines may fall due, per place of payment.
ALTER TABLE NOVRA_FIN.PARAMETROS ADD DIAS_VENCIMENTO_FUTURO_PAGAR NUMBER(5);
