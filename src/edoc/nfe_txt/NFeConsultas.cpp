// The NF-e text export's statements. Every field comes formatted: money with two decimals,
// quantities and unit prices with four, rates with two, weights with three, dates as YYYY-MM-DD,
// and a single blank for a field without a value. An invoice's order category is its own, else
// its order's.
#include "edoc/nfe_txt/NFeConsultas.h"

namespace nfe_txt {

namespace {

// Amounts as the observations show them: point thousands and comma decimals.
#define NFE_VALOR_BR(x) "TO_CHAR(" x ", 'FM999G999G999G990D00', 'NLS_NUMERIC_CHARACTERS='',.''')"
// The type of the payment condition of an outgoing invoice's order (its own without an order's), 0
// without one.
#define NFE_FORMA_PAGAMENTO(nota)                                                                                                        \
    "(SELECT NVL(MAX(CPF.TIPO_CONDICAO), 0) FROM NOVRA_MAT.NOTA_SAIDA NSF\n"                                                          \
    "   LEFT JOIN NOVRA_VEN.PEDIDO PF ON PF.SEQUENCIAL_PEDIDO = NSF.SEQUENCIAL_PEDIDO\n"                                              \
    "   LEFT JOIN NOVRA_VEN.CONDICAO_PAGAMENTO CPF\n"                                                                                 \
    "          ON CPF.SEQUENCIAL_CONDICAO_PAGAMENTO = NVL(PF.SEQUENCIAL_CONDICAO_PAGAMENTO, NSF.SEQUENCIAL_CONDICAO_PAGAMENTO)\n"      \
    "  WHERE NSF.SEQUENCIAL_NOTA_SAIDA = " nota ")"
// A phone's digits right-aligned in 11 places, its last ten, blanks removed.
#define NFE_FONE(x) "NVL(REPLACE(SUBSTR(LPAD(NVL(NOVRA.SO_NUMERO(" x "), ' '), 11, ' '), 2, 10), ' ', ''), ' ')"
// A text without carriage returns, line feeds and tabs (the characters themselves in the literals:
// both servers keep a literal as it is).
#define NFE_SEM_QUEBRAS(x) "REPLACE(REPLACE(REPLACE(" x ", '\r', ''), '\n', ''), '\t', '')"
// The transport columns of an outgoing invoice NS with its customer C, company E (city CIE) and
// carrier T: the carrier; one without a CNPJ's digits: the customer (freight "F") or the company ("C").
#define NFE_TRANSPORTE_SAIDA \
    "               CASE WHEN NS.TIPO_FRETE = 'C' THEN '0' ELSE '1' END modFrete,\n" \
    "               CASE WHEN T.SEQUENCIAL_TRANSPORTADORA IS NULL THEN ' '\n" \
    "                    WHEN NOVRA.SO_NUMERO(T.CGC) IS NULL AND NS.TIPO_FRETE = 'F' THEN NVL(C.RAZAO_SOCIAL, ' ')\n" \
    "                    WHEN NOVRA.SO_NUMERO(T.CGC) IS NULL AND NS.TIPO_FRETE = 'C' THEN NVL(E.RAZAO_SOCIAL, ' ')\n" \
    "                    ELSE NVL(T.RAZAO_SOCIAL, ' ') END xNome_TRANS,\n" \
    "               CASE WHEN T.SEQUENCIAL_TRANSPORTADORA IS NULL THEN ' '\n" \
    "                    WHEN NOVRA.SO_NUMERO(T.CGC) IS NULL AND NS.TIPO_FRETE = 'F' THEN NVL(NOVRA.COMPLETAR_IE(C.INSCRICAO_ESTADUAL, C.UF, C.TIPO_PESSOA), ' ')\n" \
    "                    WHEN NOVRA.SO_NUMERO(T.CGC) IS NULL AND NS.TIPO_FRETE = 'C' THEN NVL(NOVRA.COMPLETAR_IE(E.INSCRICAO_ESTADUAL, E.UF, NVL(E.TIPO_PESSOA, 'J')), ' ')\n" \
    "                    ELSE NVL(TRIM(T.INSCRICAO_ESTADUAL), ' ') END IE_TRANS,\n" \
    "               CASE WHEN T.SEQUENCIAL_TRANSPORTADORA IS NULL THEN ' '\n" \
    "                    WHEN NOVRA.SO_NUMERO(T.CGC) IS NULL AND NS.TIPO_FRETE = 'F' THEN NVL(TRIM(NVL(C.ENDERECO, '') || ' ' || NVL(C.NUMERO, '')), ' ')\n" \
    "                    WHEN NOVRA.SO_NUMERO(T.CGC) IS NULL AND NS.TIPO_FRETE = 'C' THEN NVL(TRIM(NVL(E.ENDERECO, '') || ' ' || NVL(E.NUMERO, '')), ' ')\n" \
    "                    ELSE NVL(T.ENDERECO, ' ') END xEnder_TRANS,\n" \
    "               CASE WHEN T.SEQUENCIAL_TRANSPORTADORA IS NULL THEN ' '\n" \
    "                    WHEN NOVRA.SO_NUMERO(T.CGC) IS NULL AND NS.TIPO_FRETE = 'F' THEN NVL(C.UF, ' ')\n" \
    "                    WHEN NOVRA.SO_NUMERO(T.CGC) IS NULL AND NS.TIPO_FRETE = 'C' THEN NVL(E.UF, ' ')\n" \
    "                    ELSE NVL(T.UF, ' ') END UF_TRANS,\n" \
    "               CASE WHEN T.SEQUENCIAL_TRANSPORTADORA IS NULL THEN ' '\n" \
    "                    WHEN NOVRA.SO_NUMERO(T.CGC) IS NULL AND NS.TIPO_FRETE = 'F' THEN NVL(C.CIDADE, ' ')\n" \
    "                    WHEN NOVRA.SO_NUMERO(T.CGC) IS NULL AND NS.TIPO_FRETE = 'C' THEN NVL(INITCAP(CIE.DESCRICAO), ' ')\n" \
    "                    ELSE NVL(T.CIDADE, ' ') END xMun_TRANS,\n" \
    "               CASE WHEN T.SEQUENCIAL_TRANSPORTADORA IS NULL THEN 'X05|'\n" \
    "                    WHEN NOVRA.SO_NUMERO(T.CGC) IS NULL AND NS.TIPO_FRETE = 'F' THEN\n" \
    "                         CASE WHEN C.TIPO_PESSOA = 'J' THEN 'X04|' || LPAD(NVL(NOVRA.SO_NUMERO(C.CGC), '0'), 14, '0')\n" \
    "                              ELSE 'X05|' || LPAD(NVL(NOVRA.SO_NUMERO(C.CGC), '0'), 11, '0') END\n" \
    "                    WHEN NOVRA.SO_NUMERO(T.CGC) IS NULL AND NS.TIPO_FRETE = 'C' THEN\n" \
    "                         'X04|' || LPAD(NVL(NOVRA.SO_NUMERO(NVL(E.CNPJ, E.CGC)), '0'), 14, '0')\n" \
    "                    WHEN NOVRA.SO_NUMERO(T.CGC) IS NULL THEN 'X05|'\n" \
    "                    WHEN NVL(T.TIPO_PESSOA, 'J') = 'J' THEN 'X04|' || LPAD(NOVRA.SO_NUMERO(T.CGC), 14, '0')\n" \
    "                    ELSE 'X05|' || LPAD(NOVRA.SO_NUMERO(T.CGC), 11, '0') END CPF_CNPJ_TRANS,\n"

// The outgoing note's ICMS, products, freight and insurance totals (record W), alike in every kind.
#define NFE_TOTAIS_PRODUTOS_SAIDA \
    "               TO_CHAR(NOVRA_FIS.BASE_ICMS(NS.SEQUENCIAL_NOTA_SAIDA), 'FM999999999999990.00') vBC_ICMS,\n" \
    "               TO_CHAR(NOVRA_FIS.VALOR_ICMS(NS.SEQUENCIAL_NOTA_SAIDA), 'FM999999999999990.00') vICMS,\n" \
    "               TO_CHAR(NOVRA_FIS.BASE_ICMS_SUBSTITUICAO(NS.SEQUENCIAL_NOTA_SAIDA), 'FM999999999999990.00') vBCST_ICMS,\n" \
    "               TO_CHAR(NOVRA_FIS.VALOR_ICMS_SUBSTITUICAO(NS.SEQUENCIAL_NOTA_SAIDA), 'FM999999999999990.00') vST,\n" \
    "               TO_CHAR(NVL(NS.TOTAL_PRODUTOS, 0), 'FM999999999999990.00') vProd,\n" \
    "               CASE WHEN VP.EXIBE_VALOR_FRETE_NFE = 0 THEN ' ' ELSE TO_CHAR(NVL(NS.FRETE, 0), 'FM999999999999990.00') END vFrete,\n" \
    "               ' ' vSeg,\n"

// The rest of record W: the taxes of its tax lines, other expenses and the note's total.
#define NFE_TOTAIS_IMPOSTOS_SAIDA \
    "               ' ' vII,\n" \
    "               TO_CHAR((SELECT NVL(SUM(T.IMPOSTO_DEBITADO), 0) FROM NOVRA_FIS.TRIBUTACAO_SAIDA T\n" \
    "                         WHERE T.SEQUENCIAL_NOTA_SAIDA = NS.SEQUENCIAL_NOTA_SAIDA AND T.TIPO_IMPOSTO = 2), 'FM999999999999990.00') vIPI,\n" \
    "               TO_CHAR((SELECT NVL(SUM(T.IMPOSTO_DEBITADO), 0) FROM NOVRA_FIS.TRIBUTACAO_SAIDA T\n" \
    "                         WHERE T.SEQUENCIAL_NOTA_SAIDA = NS.SEQUENCIAL_NOTA_SAIDA AND T.TIPO_IMPOSTO = 3), 'FM999999999999990.00') vPIS,\n" \
    "               TO_CHAR((SELECT NVL(SUM(T.IMPOSTO_DEBITADO), 0) FROM NOVRA_FIS.TRIBUTACAO_SAIDA T\n" \
    "                         WHERE T.SEQUENCIAL_NOTA_SAIDA = NS.SEQUENCIAL_NOTA_SAIDA AND T.TIPO_IMPOSTO = 4), 'FM999999999999990.00') vCOFINS,\n" \
    "               TO_CHAR(NVL(NS.DESPESAS_ACESSORIAS, 0), 'FM999999999999990.00') vOutro,\n" \
    "               TO_CHAR(NVL(NS.VALOR_TOTAL, 0), 'FM999999999999990.00') vNF,\n"

// The issuer, the company of the note (record C), alike in every kind.
#define NFE_EMITENTE \
    "               NVL(E.RAZAO_SOCIAL, ' ') xNome, NVL(E.NOME_FANTASIA, ' ') xFant,\n" \
    "               NVL(NOVRA.COMPLETAR_IE(E.INSCRICAO_ESTADUAL, E.UF, NVL(E.TIPO_PESSOA, 'J')), ' ') IE,\n" \
    "               ' ' IEST, NVL(E.INSCRICAO_MUNICIPAL, ' ') IM,\n" \
    "               CASE WHEN TRIM(E.INSCRICAO_MUNICIPAL) IS NULL THEN ' ' ELSE NVL(E.CNAE, ' ') END CNAE,\n" \
    "               LPAD(NVL(NOVRA.SO_NUMERO(NVL(E.CNPJ, E.CGC)), '0'), 14, '0') CNPJ,\n" \
    "               NVL(E.ENDERECO, ' ') xLgr, NVL(E.NUMERO, 'SN') nro, ' ' xCpl, NVL(E.BAIRRO, ' ') xBairro,\n" \
    "               NVL(TO_CHAR(CIE.CODIGO_MUNICIPIO_IBGE), ' ') cMun, NVL(INITCAP(CIE.DESCRICAO), ' ') xMun, NVL(E.UF, ' ') UF,\n" \
    "               NVL(NOVRA.SO_NUMERO(E.CEP), ' ') CEP, '1058' cPais, 'BRASIL' xPais,\n" \
    "               " NFE_FONE("NVL(E.FONE, E.TELEFONE_FISCAL)") " fone,\n"

// Kind "F", invoices of a load list. The inner selection works out the access key once; the outer
// one derives the id ("NFe" and the key) and the check digit, its 44th character. The invoices are
// read from CLAUSULA_IN under CHAVE 1, filled beforehand. One gives no row without a load list, an
// order category, a customer, tax lines, or a known postal code and city of its company. With
// environment 2, also taken when unset, the category's GERA_DOC_SEM_VALIDADE_FISCAL does not
// matter; with 1 it has to be filled and differ from 1.
const char *kNotaFaturamento = R"SQL(SELECT /*PRG #8111*/ B.*,
       'NFe' || B.CHAVE id, SUBSTR(B.CHAVE, 44, 1) cDV
  FROM (SELECT NS.SEQUENCIAL_NOTA_SAIDA sequencial_nota, NS.ID_NOTA_FISCAL id_nota_fiscal, NS.SEQUENCIAL_ROMANEIO, NS.CODIGO_EMPRESA,
               NS.NOTA_SAIDA nNF, NS.SERIE SERIE_NOTA,
               NOVRA_MAT.CHAVE_ACESSO_NFE(NS.SEQUENCIAL_NOTA_SAIDA, 'S') CHAVE,
               NVL(TRIM(VP.VERSAO_XML_NFE), ' ') versao,
               NVL(TO_CHAR(NOVRA.CODIGO_UF_IBGE(E.UF)), ' ') cUF,
               LPAD(TO_CHAR(NS.SEQUENCIAL_NOTA_SAIDA), 9, '0') cNF,
               NVL(SUBSTR(NOVRA_VEN.CONCATENA_CFOP_SAIDA(NS.SEQUENCIAL_NOTA_SAIDA), 1, 60), ' ') natOp,
               TO_CHAR()SQL" NFE_FORMA_PAGAMENTO("NS.SEQUENCIAL_NOTA_SAIDA") R"SQL() indPag,
               '55' AS mod,
               NVL(TO_CHAR(TO_NUMBER(NOVRA.SO_NUMERO(NS.SERIE))), '1') serie,
               NVL(TO_CHAR(NS.DATA_EMISSAO, 'YYYY-MM-DD'), ' ') dEmi,
               NVL(TO_CHAR(NS.DATA_SAIDA, 'YYYY-MM-DD'), ' ') dSaiEnt,
               '1' tpNF,
               NVL(TO_CHAR(CIE.CODIGO_MUNICIPIO_IBGE), ' ') cMunFG,
               TO_CHAR(NVL(VP.FORMATO_IMPRESSAO_DANFE, 1)) tpImp,
               '1' tpEmis,
               TO_CHAR(NVL(VP.IDENTIFICACAO_AMBIENTE_NFE, 2)) tpAmb,
               '1' finNFe, '3' procEmi,
               NVL(TRIM(VP.VERSAO_PROCESSO_EMISSAO_NFE), ' ') verProc,
               )SQL" NFE_EMITENTE R"SQL(
               NVL(C.RAZAO_SOCIAL, ' ') xNomedest,
               -- an agribusiness company's invoice naming a rural property goes to the property
               CASE WHEN PRR.ID_PROPRIEDADE_RURAL IS NOT NULL THEN NVL(NOVRA.COMPLETAR_IE(EP.INSCRICAO_ESTADUAL, EP.UF, 'J'), ' ')
                    ELSE NVL(NOVRA.COMPLETAR_IE(C.INSCRICAO_ESTADUAL, C.UF, C.TIPO_PESSOA), ' ') END IEdest,
               NVL(SUBSTR(C.SUFRAMA, 1, 9), ' ') ISUF,
               CASE WHEN C.TIPO_PESSOA = 'J' THEN '02' ELSE '03' END TAG_E02_03,
               CASE WHEN C.TIPO_PESSOA = 'E' THEN ' '
                    WHEN C.TIPO_PESSOA = 'J' THEN LPAD(NVL(NOVRA.SO_NUMERO(C.CGC), '0'), 14, '0')
                    ELSE LPAD(NVL(NOVRA.SO_NUMERO(C.CGC), '0'), 11, '0') END CNPJdest,
               CASE WHEN PRR.ID_PROPRIEDADE_RURAL IS NOT NULL THEN NVL(EP.ENDERECO, ' ') ELSE NVL(C.ENDERECO, ' ') END xLgrdest,
               CASE WHEN PRR.ID_PROPRIEDADE_RURAL IS NOT NULL THEN 'SN' ELSE NVL(C.NUMERO, 'SN') END nrodest, ' ' xCpldest,
               CASE WHEN PRR.ID_PROPRIEDADE_RURAL IS NOT NULL THEN 'Sem bairro' ELSE NVL(C.BAIRRO, ' ') END xBairrodest,
               CASE WHEN PRR.ID_PROPRIEDADE_RURAL IS NOT NULL THEN NVL(TO_CHAR(EP.CODIGO_MUNICIPIO_IBGE), ' ')
                    WHEN C.TIPO_PESSOA = 'E' THEN '9999999' ELSE NVL(TO_CHAR(C.CODIGO_MUNICIPIO_IBGE), ' ') END cMundest,
               CASE WHEN PRR.ID_PROPRIEDADE_RURAL IS NOT NULL THEN NVL(EP.CIDADE, ' ')
                    WHEN C.TIPO_PESSOA = 'E' THEN 'Exterior' ELSE NVL(C.CIDADE, ' ') END xMundest,
               CASE WHEN PRR.ID_PROPRIEDADE_RURAL IS NOT NULL THEN NVL(EP.UF, ' ')
                    WHEN C.TIPO_PESSOA = 'E' THEN 'EX' ELSE NVL(C.UF, ' ') END UFdest,
               NVL(NOVRA.SO_NUMERO(CASE WHEN PRR.ID_PROPRIEDADE_RURAL IS NOT NULL THEN NVL(PRR.CEP, EP.CEP) ELSE C.CEP END), ' ') CEPdest,
               CASE WHEN PRR.ID_PROPRIEDADE_RURAL IS NOT NULL THEN TO_CHAR(NVL(EP.CODIGO_PAIS, 1058))
                    WHEN NVL(EN.CODIGO_PAIS, CASE WHEN C.TIPO_PESSOA = 'E' THEN -1 ELSE 1058 END) = -1 THEN ' '
                    ELSE TO_CHAR(NVL(EN.CODIGO_PAIS, 1058)) END cPaisdest,
               CASE WHEN PRR.ID_PROPRIEDADE_RURAL IS NOT NULL THEN UPPER(NVL(EP.NOME_PAIS, 'BRASIL'))
                    ELSE NVL(UPPER(NVL(EN.NOME_PAIS, CASE WHEN C.TIPO_PESSOA = 'E' THEN NULL ELSE 'BRASIL' END)), ' ') END xPaisdest,
               )SQL" NFE_FONE("CASE WHEN PRR.ID_PROPRIEDADE_RURAL IS NOT NULL THEN NVL(EP.FONE, EP.TELEFONE) ELSE C.FONE END") R"SQL( fonedest,
               CASE WHEN LE.SEQUENCIAL_LOCAL_ENTREGA IS NULL THEN '0' ELSE '1' END LOCAL_ENTREGA,
               CASE WHEN C.TIPO_PESSOA = 'E' THEN ' '
                    WHEN C.TIPO_PESSOA = 'J' THEN LPAD(NVL(NOVRA.SO_NUMERO(C.CGC), '0'), 14, '0')
                    ELSE LPAD(NVL(NOVRA.SO_NUMERO(C.CGC), '0'), 11, '0') END CNPJentr,
               NVL(LE.ENDERECO, ' ') xLgrentr, NVL(LE.NUMERO, 'SN') nroentr, ' ' xCplentr, NVL(LE.BAIRRO, ' ') xBairroentr,
               CASE WHEN C.TIPO_PESSOA = 'E' THEN '9999999' ELSE NVL(TO_CHAR(CIL.CODIGO_MUNICIPIO_IBGE), ' ') END cMunentr,
               CASE WHEN C.TIPO_PESSOA = 'E' THEN 'Exterior' ELSE NVL(LE.CIDADE, ' ') END xMunentr,
               CASE WHEN C.TIPO_PESSOA = 'E' THEN 'EX' ELSE NVL(LE.UF, ' ') END UFentr,
               )SQL" NFE_TOTAIS_PRODUTOS_SAIDA R"SQL(
               TO_CHAR(NVL(NS.DESCONTO, 0), 'FM999999999999990.00') vDesc,
               )SQL" NFE_TOTAIS_IMPOSTOS_SAIDA R"SQL(
               )SQL" NFE_TRANSPORTE_SAIDA R"SQL(
               NVL(UPPER(REPLACE(REPLACE(REPLACE(R.PLACA_VEICULO, '-', ''), ' ', ''), '.', '')), ' ') placa,
               NVL(R.UF_PLACA, ' ') UF_placa, ' ' RNTC,
               TO_CHAR(TRUNC(NVL(NS.QUANTIDADE_VOLUMES, 0))) qVol,
               NVL(NS.ESPECIE_VOLUMES, ' ') esp, NVL(NS.MARCA, ' ') marca, ' ' nVol,
               CASE WHEN VP.EXIBE_PESO_NFE_SAIDA = 0 THEN ' '
                    ELSE TO_CHAR(ROUND(NVL(NS.PESO_LIQUIDO, 0), NVL(VP.CASA_DECIMAL_PESO_NFE, 3)), 'FM999999999990.000') END pesoL,
               CASE WHEN VP.EXIBE_PESO_NFE_SAIDA = 0 THEN ' '
                    ELSE TO_CHAR(ROUND(NVL(NS.PESO_BRUTO, 0), NVL(VP.CASA_DECIMAL_PESO_NFE, 3)), 'FM999999999990.000') END pesoB,
               NVL(R.NUMERO_LACRE, ' ') nLacre,
               NVL(NS.OBSERVACOES, ' ') infAdFisco,
               CASE WHEN DP.CNPJ IS NOT NULL AND TRIM(E.SIF) IS NOT NULL
                    THEN 'MERCADORIA PRODUZIDA POR ' || NVL(DP.NOME_PRODUTOR, E.RAZAO_SOCIAL) || ' SIF ' || E.SIF || '. ' ELSE '' END
               || CASE WHEN C.TIPO_PESSOA = 'E' THEN 'País destino: ' || NVL(EN.NOME_PAIS, '') || '. ' ELSE '' END
               || 'Romaneio: ' || TO_CHAR(NS.SEQUENCIAL_ROMANEIO) || '. '
               || CASE WHEN P.NUMERO_PEDIDO IS NOT NULL THEN 'Nro pedido: ' || TO_CHAR(P.NUMERO_PEDIDO) || '. ' ELSE '' END
               || CASE WHEN P.ORDEM_CARREGAMENTO IS NOT NULL THEN 'Seq.: ' || TO_CHAR(P.ORDEM_CARREGAMENTO) || '. ' ELSE '' END
               || CASE WHEN TRIM(R.NOME_MOTORISTA) IS NOT NULL THEN 'Motorista: ' || R.NOME_MOTORISTA || '. ' ELSE '' END
               || CASE WHEN NVL(NS.FRETE, 0) > 0 AND VP.EXIBE_VALOR_FRETE_NFE = 1
                       THEN 'Valor frete: ' || )SQL" NFE_VALOR_BR("NS.FRETE") R"SQL( || '. ' ELSE '' END
               || CASE WHEN NVL(NS.FRETE, 0) > 0 AND VP.IMPRIME_ICMS_FRETE_NOTA = 1
                       THEN ' Base Cálculo Frete: ' || )SQL" NFE_VALOR_BR("NS.FRETE") R"SQL(
                            || ' Valor ICMS frete: ' || )SQL" NFE_VALOR_BR("ROUND(NS.FRETE * NVL(NS.ALIQUOTA_FRETE, 0) / 100, 2)") R"SQL(
                            || ' Aliq.: ' || )SQL" NFE_VALOR_BR("NVL(NS.ALIQUOTA_FRETE, 0)") R"SQL( || '. ' ELSE '' END
               || CASE WHEN TRIM(R.NUMERO_LACRE) IS NOT NULL THEN 'Nro lacre: ' || R.NUMERO_LACRE || '. ' ELSE '' END
               || CASE WHEN TRIM(NS.OBSERVACOES_CORPO) IS NOT NULL THEN NS.OBSERVACOES_CORPO || '. ' ELSE '' END
               || CASE WHEN CP.VALIDA_SUFRAMA = 1 AND TRIM(C.SUFRAMA) IS NOT NULL AND C.DATA_VALIDADE_SUFRAMA >= TRUNC(NS.DATA_EMISSAO)
                       THEN 'Cadastro SUFRAMA nro: ' || C.SUFRAMA || ' Validade: ' || TO_CHAR(C.DATA_VALIDADE_SUFRAMA, 'DD/MM/YYYY') || '. ' ELSE '' END
               || CASE WHEN VP.UTILIZA_SELO_FISCAL = 1 AND TRIM(NS.SELO_FISCAL) IS NOT NULL
                       THEN 'Esta NF-e acompanha selo fiscal nro. ' || NS.SELO_FISCAL || '. ' ELSE '' END
               || CASE WHEN TRIM(NS.OBSERVACOES_ADICIONAIS) IS NOT NULL THEN NS.OBSERVACOES_ADICIONAIS || '. ' ELSE '' END infCpl
          FROM NOVRA_MAT.NOTA_SAIDA NS
          JOIN NOVRA_VEN.ROMANEIO R ON R.SEQUENCIAL_ROMANEIO = NS.SEQUENCIAL_ROMANEIO
          JOIN NOVRA_VEN.CATEGORIA_PEDIDO CP ON CP.SEQUENCIAL_CATEGORIA_PEDIDO = NVL(NS.SEQUENCIAL_CATEGORIA_PEDIDO, (SELECT PC.SEQUENCIAL_CATEGORIA_PEDIDO FROM NOVRA_VEN.PEDIDO PC WHERE PC.SEQUENCIAL_PEDIDO = NS.SEQUENCIAL_PEDIDO))
          JOIN NOVRA_FIS.EMPRESA E ON E.CODIGO_EMPRESA = NS.CODIGO_EMPRESA
          JOIN NOVRA_FIN.CEP CEE ON CEE.CEP = E.CEP
          JOIN NOVRA_FIN.CIDADE CIE ON CIE.ID_CIDADE = CEE.CODIGO_CIDADE
          JOIN NOVRA_FIN.CLIENTE C ON C.CODIGO_CLIENTE = NS.CODIGO_CLIENTE
          LEFT JOIN NOVRA_VEN.ENTIDADE EN ON EN.ID_ENTIDADE = C.ID_ENTIDADE
          LEFT JOIN NOVRA_VEN.PARAMETROS VP ON VP.CODIGO_EMPRESA = NS.CODIGO_EMPRESA
          LEFT JOIN NOVRA_VEN.PEDIDO P ON P.SEQUENCIAL_PEDIDO = NS.SEQUENCIAL_PEDIDO
          LEFT JOIN NOVRA_VEN.TRANSPORTADORA T ON T.SEQUENCIAL_TRANSPORTADORA = NS.SEQUENCIAL_TRANSPORTADORA
          LEFT JOIN NOVRA_FIN.LOCAL_ENTREGA LE ON LE.SEQUENCIAL_LOCAL_ENTREGA = P.SEQUENCIAL_LOCAL_ENTREGA
          LEFT JOIN NOVRA_FIN.CEP CEL ON CEL.CEP = LE.CEP
          LEFT JOIN NOVRA_FIN.CIDADE CIL ON CIL.ID_CIDADE = CEL.CODIGO_CIDADE
          LEFT JOIN NOVRA_FIS.DECLARACAO_PRODUCAO_NFE DP ON DP.CNPJ = NOVRA.SO_NUMERO(NVL(E.CNPJ, E.CGC))
          LEFT JOIN NOVRA_PEC.PROPRIEDADE_RURAL PRR ON PRR.ID_PROPRIEDADE_RURAL = NS.ID_PROPRIEDADE_RURAL AND E.RAMO_ATIVIDADE = 'AGRI'
          LEFT JOIN NOVRA_VEN.ENTIDADE EP ON EP.ID_ENTIDADE = PRR.ID_ENTIDADE
         WHERE NS.SEQUENCIAL_NOTA_SAIDA IN (SELECT NUMERO FROM NOVRA.CLAUSULA_IN WHERE CHAVE = 1)
           AND EXISTS (SELECT 1 FROM NOVRA_FIS.TRIBUTACAO_SAIDA TS WHERE TS.SEQUENCIAL_NOTA_SAIDA = NS.SEQUENCIAL_NOTA_SAIDA)
           AND (NVL(VP.IDENTIFICACAO_AMBIENTE_NFE, 2) = 2
                OR (NVL(VP.IDENTIFICACAO_AMBIENTE_NFE, 2) = 1 AND CP.GERA_DOC_SEM_VALIDADE_FISCAL IS NOT NULL
                    AND CP.GERA_DOC_SEM_VALIDADE_FISCAL <> 1))) B
 ORDER BY B.nNF, B.sequencial_nota)SQL";

// Three layers, so that a rounded value is computed once and reused: A reads the item and its
// rates, B rounds its value and reduced base, and the outer one derives the taxes. Quantity 10 at
// 12.3456 less 5% gives 117.28; a 40% reduction leaves a base of 70.37, and 12% ICMS is 8.44. PIS
// and COFINS work on 117.28, not on the reduced base: 1.65% gives 1.94, which vAliqProd repeats as
// 1.9400. When the whole invoice's ICMS is 0, base and ICMS come as 0.00 whatever the item's
// rates.
const char *kItemFaturamento = R"SQL(SELECT /*PRG #8111*/ B.*,
       CASE WHEN B.ICMS_NOTA = 0 THEN '0.00' ELSE TO_CHAR(B.BASE_ITEM, 'FM999999999999990.00') END vBC,
       CASE WHEN B.ICMS_NOTA = 0 THEN '0.00' ELSE TO_CHAR(ROUND(B.BASE_ITEM * B.ALIQUOTA_ITEM / 100, 2), 'FM999999999999990.00') END vICMS,
       TO_CHAR(B.VALOR_ITEM, 'FM999999999999990.00') vProd,
       TO_CHAR(B.VALOR_ITEM, 'FM999999999999990.00') vBC_PIS,
       TO_CHAR(ROUND(B.VALOR_ITEM * B.ALIQUOTA_PIS_ITEM / 100, 2), 'FM999999999999990.00') vPIS,
       TO_CHAR(ROUND(B.VALOR_ITEM * B.ALIQUOTA_PIS_ITEM / 100, 2), 'FM99999999990.0000') vAliqProd,
       TO_CHAR(B.VALOR_ITEM, 'FM999999999999990.00') vBC_COFINS,
       TO_CHAR(ROUND(B.VALOR_ITEM * B.ALIQUOTA_COFINS_ITEM / 100, 2), 'FM999999999999990.00') vCOFINS,
       TO_CHAR(ROUND(B.VALOR_ITEM * B.ALIQUOTA_COFINS_ITEM / 100, 2), 'FM99999999990.0000') vAliqProd_COFINS,
       TO_CHAR(B.VALOR_ITEM, 'FM999999999999990.00') vBCIPI
  FROM (SELECT A.*,
               ROUND(A.QUANTIDADE_FATURADA * A.VALOR_UNITARIO_ITEM * (1 - A.DESCONTO_ITEM / 100), 2) VALOR_ITEM,
               ROUND(ROUND(A.QUANTIDADE_FATURADA * A.VALOR_UNITARIO_ITEM * (1 - A.DESCONTO_ITEM / 100), 2) * (1 - A.REDUCAO_ITEM / 100), 2) BASE_ITEM
          FROM (SELECT I.ID_ITEM_SAIDA_PRODUTO, NVL(I.NUMERO_ITEM, 0) ORDEM_ITEM,
                       NVL(I.VALOR_UNITARIO, 0) VALOR_UNITARIO_ITEM, NVL(I.DESCONTO, 0) DESCONTO_ITEM, NVL(I.ALIQUOTA_REDUCAO, 0) REDUCAO_ITEM,
                       NVL(I.ALIQUOTA_ICMS, 0) ALIQUOTA_ITEM, NOVRA_FIS.VALOR_ICMS(NS.SEQUENCIAL_NOTA_SAIDA) ICMS_NOTA,
                       NVL(PR.ALIQUOTA_PIS, NVL(E.ALIQUOTA_PIS, 0)) ALIQUOTA_PIS_ITEM,
                       NVL(PR.ALIQUOTA_COFINS, NVL(E.ALIQUOTA_COFINS, 0)) ALIQUOTA_COFINS_ITEM,
                       CASE WHEN I.TIPO_UNIDADE_MEDIDA = 'U' THEN NVL(I.QUANTIDADE, 0)
                            WHEN I.UNIDADE IS NULL THEN NVL(I.PESO, 0) ELSE NVL(I.QUANTIDADE, 0) END QUANTIDADE_FATURADA,
                       CASE WHEN NVL(I.VALOR_UNITARIO, 0) < PAUTA.VALOR
                            THEN 'Pauta Fiscal: Prod.: ' || TO_CHAR(PR.CODIGO_PRODUTO) || ' Valor Pauta: ' || TO_CHAR(PAUTA.VALOR, 'FM999999999999990.00') || '.'
                            ELSE ' ' END infAdProd,
                       TO_CHAR(PR.CODIGO_PRODUTO) cProd, ' ' cEAN,
                       SUBSTR(NVL(CASE WHEN C.UF = 'EX' THEN PR.DESCRICAO_EXPORTACAO END, NVL(PR.DESCRICAO_FATURAMENTO, PR.DESCRICAO))
                              || ' (' || TO_CHAR(NVL(I.QUANTIDADE, 0), 'FM99999999990.0000') || ')', 1, 120) xProd,
                       NVL(LPAD(REPLACE(CF.CODIGO_NCM, '.', ''), 8, '0'), ' ') NCM, ' ' EX_TIPI, ' ' genero,
                       NVL(I.CFOP, ' ') CFOP,
                       NVL(I.UNIDADE, NVL(PR.CODIGO_UNIDADE_MEDIDA, ' ')) uCom,
                       TO_CHAR(CASE WHEN I.TIPO_UNIDADE_MEDIDA = 'U' THEN NVL(I.QUANTIDADE, 0)
                                    WHEN LOTE.PESO IS NOT NULL THEN LOTE.PESO
                                    WHEN I.UNIDADE IS NULL THEN NVL(I.PESO, 0) ELSE NVL(I.QUANTIDADE, 0) END, 'FM99999999990.0000') qCom,
                       TO_CHAR(NVL(I.VALOR_UNITARIO, 0), 'FM99999999990.0000') vUnCom,
                       ' ' cEANtrib,
                       NVL(I.UNIDADE, NVL(PR.CODIGO_UNIDADE_MEDIDA, ' ')) uTrib,
                       TO_CHAR(CASE WHEN I.TIPO_UNIDADE_MEDIDA = 'U' THEN NVL(I.QUANTIDADE, 0)
                                    WHEN I.UNIDADE IS NULL THEN NVL(I.PESO, 0) ELSE NVL(I.QUANTIDADE, 0) END, 'FM99999999990.0000') qTrib,
                       TO_CHAR(NVL(I.VALOR_UNITARIO, 0), 'FM99999999990.0000') vUnTrib,
                       ' ' vFrete, ' ' vSeg, ' ' vDesc,
                       '0' orig,
                       NVL(SUBSTR(TRIM(I.CODIGO_SITUACAO_TRIBUTARIA), -2), '40') CST,
                       NVL(TO_CHAR(I.MODALIDADE_BC), '3') modBC,
                       TO_CHAR(NVL(I.ALIQUOTA_ICMS, 0), 'FM99990.00') pICMS,
                       NVL(TO_CHAR(I.MODALIDADE_BC_ST), ' ') modBCST, ' ' pMVast,
                       CASE WHEN I.MODALIDADE_BC_ST IS NULL OR NVL(I.ALIQUOTA_REDUCAO_ICMS_ST, 0) = 0 THEN ' '
                            ELSE TO_CHAR(I.ALIQUOTA_REDUCAO_ICMS_ST, 'FM99990.00') END pRedBCST,
                       CASE WHEN I.MODALIDADE_BC_ST IS NULL THEN ' ' ELSE TO_CHAR(NVL(I.BASE_CALCULO_ICMS_ST, 0), 'FM999999999999990.00') END vBCST,
                       CASE WHEN I.MODALIDADE_BC_ST IS NULL THEN ' ' ELSE TO_CHAR(NVL(I.ALIQUOTA_ICMS_ST, 0), 'FM99990.00') END pICMSST,
                       CASE WHEN I.MODALIDADE_BC_ST IS NULL THEN ' ' ELSE TO_CHAR(NVL(I.VALOR_ICMS_ST, 0), 'FM999999999999990.00') END vICMSST,
                       CASE WHEN NVL(I.ALIQUOTA_REDUCAO, 0) = 0
                                 AND (NVL(VP.IDENTIFICACAO_AMBIENTE_NFE, 2) = 2 OR NVL(SUBSTR(TRIM(I.CODIGO_SITUACAO_TRIBUTARIA), -2), '40') = '90')
                            THEN ' ' ELSE TO_CHAR(NVL(I.ALIQUOTA_REDUCAO, 0), 'FM99990.00') END pRedBC,
                       CASE WHEN CN.RECUPERA_IPI = 1 THEN 'SIM' ELSE 'NAO' END CRIA_TAG_O,
                       ' ' clEnq, ' ' CNPJProd, ' ' cSelo, ' ' qSelo, '999' cEnq,
                       NVL(CF.CST_IPI, '52') CST_IPI,
                       TO_CHAR(NVL(I.VALOR_IPI, 0), 'FM999999999999990.00') vIPI,
                       TO_CHAR(NVL(I.ALIQUOTA_IPI, NVL(CF.ALIQUOTA_IPI, 0)), 'FM99990.00') pIPI,
                       NVL(PR.CST_PIS, NVL(E.CST_PIS, '07')) CST_PIS,
                       TO_CHAR(NVL(PR.ALIQUOTA_PIS, NVL(E.ALIQUOTA_PIS, 0)), 'FM99990.00') pPIS,
                       TO_CHAR(CASE WHEN I.TIPO_UNIDADE_MEDIDA = 'P' THEN NVL(I.PESO, 0) ELSE NVL(I.QUANTIDADE, 0) END, 'FM99999999990.0000') qBCProd,
                       NVL(PR.CST_COFINS, NVL(E.CST_COFINS, '07')) CST_CONFINS,
                       TO_CHAR(NVL(PR.ALIQUOTA_COFINS, NVL(E.ALIQUOTA_COFINS, 0)), 'FM99990.00') pCOFINS,
                       TO_CHAR(NVL(I.QUANTIDADE, 0), 'FM99999999990.0000') qBCProd_COFINS
                  FROM NOVRA_VEN.ITEM_SAIDA_PRODUTO I
                  JOIN NOVRA_MAT.NOTA_SAIDA NS ON NS.SEQUENCIAL_NOTA_SAIDA = I.SEQUENCIAL_NOTA_SAIDA
                  JOIN NOVRA_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO
                  LEFT JOIN NOVRA_FIS.CLASSIFICACAO_FISCAL CF ON CF.ID_CLASSIFICACAO_FISCAL = PR.ID_CLASSIFICACAO_FISCAL
                  LEFT JOIN NOVRA_FIN.CLIENTE C ON C.CODIGO_CLIENTE = NS.CODIGO_CLIENTE
                  LEFT JOIN NOVRA_FIS.EMPRESA E ON E.CODIGO_EMPRESA = NS.CODIGO_EMPRESA
                  LEFT JOIN NOVRA_VEN.PARAMETROS VP ON VP.CODIGO_EMPRESA = NS.CODIGO_EMPRESA
                  LEFT JOIN (SELECT MAX(RECUPERA_IPI) RECUPERA_IPI, MAX(TABELA_PAUTA) TABELA_PAUTA FROM NOVRA.CONFIG_NOVRA) CN ON 1 = 1
                  LEFT JOIN (SELECT IT.SEQUENCIAL_TABELA_PRECO, IT.SEQUENCIAL_PRODUTO, MAX(IT.VALOR_UNITARIO) VALOR
                               FROM NOVRA_VEN.ITEM_TABELA_PRECO IT WHERE IT.VALOR_UNITARIO > 0
                              GROUP BY IT.SEQUENCIAL_TABELA_PRECO, IT.SEQUENCIAL_PRODUTO) PAUTA
                         ON PAUTA.SEQUENCIAL_TABELA_PRECO = CN.TABELA_PAUTA AND PAUTA.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO
                  LEFT JOIN (SELECT L.ID_ITEM_SAIDA_PRODUTO, SUM(L.PESO) PESO FROM NOVRA_VEN.ITEM_SAIDA_PRODUTO_LOTE L
                              GROUP BY L.ID_ITEM_SAIDA_PRODUTO) LOTE ON LOTE.ID_ITEM_SAIDA_PRODUTO = I.ID_ITEM_SAIDA_PRODUTO
                 WHERE I.SEQUENCIAL_NOTA_SAIDA = :SEQUENCIAL_NOTA) A) B
 ORDER BY B.ORDEM_ITEM, B.ID_ITEM_SAIDA_PRODUTO)SQL";

// Kind "A", stand-alone outgoing invoices: the invoice's own payment condition, category (a
// complement gives finNFe 2), plate and discounts; the addressee is the customer, the cattle
// producer's property the invoice names, or for an agribusiness company that property as in "F".
const char *kNotaAvulsa = R"SQL(SELECT /*PRG #8111*/ B.*,
       'NFe' || B.CHAVE id, SUBSTR(B.CHAVE, 44, 1) cDV
  FROM (SELECT NS.SEQUENCIAL_NOTA_SAIDA sequencial_nota, NS.ID_NOTA_FISCAL id_nota_fiscal, NS.CODIGO_EMPRESA,
               NS.NOTA_SAIDA nNF, NS.SERIE SERIE_NOTA,
               NOVRA_MAT.CHAVE_ACESSO_NFE(NS.SEQUENCIAL_NOTA_SAIDA, 'S') CHAVE,
               NVL(TRIM(VP.VERSAO_XML_NFE), ' ') versao,
               NVL(TO_CHAR(NOVRA.CODIGO_UF_IBGE(E.UF)), ' ') cUF,
               LPAD(TO_CHAR(NS.SEQUENCIAL_NOTA_SAIDA), 9, '0') cNF,
               NVL(SUBSTR(NOVRA_VEN.CONCATENA_CFOP_SAIDA(NS.SEQUENCIAL_NOTA_SAIDA), 1, 60), ' ') natOp,
               TO_CHAR(NVL(CPG.TIPO_CONDICAO, 0)) indPag,
               '55' AS mod,
               NVL(TO_CHAR(TO_NUMBER(NOVRA.SO_NUMERO(NS.SERIE))), '1') serie,
               NVL(TO_CHAR(NS.DATA_EMISSAO, 'YYYY-MM-DD'), ' ') dEmi,
               NVL(TO_CHAR(NS.DATA_SAIDA, 'YYYY-MM-DD'), ' ') dSaiEnt,
               '1' tpNF,
               NVL(TO_CHAR(CIE.CODIGO_MUNICIPIO_IBGE), ' ') cMunFG,
               TO_CHAR(NVL(VP.FORMATO_IMPRESSAO_DANFE, 1)) tpImp,
               '1' tpEmis,
               TO_CHAR(NVL(VP.IDENTIFICACAO_AMBIENTE_NFE, 2)) tpAmb,
               CASE WHEN CP.NOTA_COMPLEMENTO = 1 THEN '2' ELSE '1' END finNFe, '3' procEmi,
               NVL(TRIM(VP.VERSAO_PROCESSO_EMISSAO_NFE), ' ') verProc,
               )SQL" NFE_EMITENTE R"SQL(
               NVL(C.RAZAO_SOCIAL, ' ') xNomedest,
               CASE WHEN PRR.ID_PROPRIEDADE_RURAL IS NOT NULL AND E.RAMO_ATIVIDADE = 'AGRI' THEN NVL(NOVRA.COMPLETAR_IE(EP.INSCRICAO_ESTADUAL, EP.UF, 'J'), ' ')
                    WHEN PRR.ID_PROPRIEDADE_RURAL IS NOT NULL THEN NVL(NOVRA.COMPLETAR_IE(EP.INSCRICAO_ESTADUAL, EP.UF, 'P'), ' ')
                    ELSE NVL(NOVRA.COMPLETAR_IE(C.INSCRICAO_ESTADUAL, C.UF, C.TIPO_PESSOA), ' ') END IEdest,
               NVL(SUBSTR(C.SUFRAMA, 1, 9), ' ') ISUF,
               CASE WHEN C.TIPO_PESSOA = 'J' THEN '02' ELSE '03' END TAG_E02_03,
               CASE WHEN C.TIPO_PESSOA = 'E' THEN ' '
                    WHEN C.TIPO_PESSOA = 'J' THEN LPAD(NVL(NOVRA.SO_NUMERO(C.CGC), '0'), 14, '0')
                    ELSE LPAD(NVL(NOVRA.SO_NUMERO(C.CGC), '0'), 11, '0') END CNPJdest,
               CASE WHEN PRR.ID_PROPRIEDADE_RURAL IS NOT NULL THEN NVL(EP.ENDERECO, ' ') ELSE NVL(C.ENDERECO, ' ') END xLgrdest,
               CASE WHEN PRR.ID_PROPRIEDADE_RURAL IS NOT NULL AND E.RAMO_ATIVIDADE = 'AGRI' THEN 'SN'
                    WHEN PRR.ID_PROPRIEDADE_RURAL IS NOT NULL THEN NVL(EP.NUMERO, 'SN') ELSE NVL(C.NUMERO, 'SN') END nrodest, ' ' xCpldest,
               CASE WHEN PRR.ID_PROPRIEDADE_RURAL IS NOT NULL AND E.RAMO_ATIVIDADE = 'AGRI' THEN 'Sem bairro'
                    WHEN PRR.ID_PROPRIEDADE_RURAL IS NOT NULL THEN NVL(EP.BAIRRO, ' ') ELSE NVL(C.BAIRRO, ' ') END xBairrodest,
               CASE WHEN PRR.ID_PROPRIEDADE_RURAL IS NOT NULL THEN NVL(TO_CHAR(EP.CODIGO_MUNICIPIO_IBGE), ' ')
                    WHEN C.TIPO_PESSOA = 'E' THEN '9999999' ELSE NVL(TO_CHAR(C.CODIGO_MUNICIPIO_IBGE), ' ') END cMundest,
               CASE WHEN PRR.ID_PROPRIEDADE_RURAL IS NOT NULL THEN NVL(EP.CIDADE, ' ')
                    WHEN C.TIPO_PESSOA = 'E' THEN 'Exterior' ELSE NVL(C.CIDADE, ' ') END xMundest,
               CASE WHEN PRR.ID_PROPRIEDADE_RURAL IS NOT NULL THEN NVL(EP.UF, ' ')
                    WHEN C.TIPO_PESSOA = 'E' THEN 'EX' ELSE NVL(C.UF, ' ') END UFdest,
               NVL(NOVRA.SO_NUMERO(CASE WHEN PRR.ID_PROPRIEDADE_RURAL IS NOT NULL THEN NVL(PRR.CEP, EP.CEP) ELSE C.CEP END), ' ') CEPdest,
               '1058' cPaisdest, 'BRASIL' xPaisdest,
               )SQL" NFE_FONE("CASE WHEN PRR.ID_PROPRIEDADE_RURAL IS NOT NULL AND E.RAMO_ATIVIDADE = 'AGRI' THEN NVL(EP.FONE, EP.TELEFONE) ELSE C.FONE END") R"SQL( fonedest,
               )SQL" NFE_TOTAIS_PRODUTOS_SAIDA R"SQL(
               TO_CHAR((SELECT NVL(SUM(D.VALOR), 0) FROM NOVRA_MAT.NOTA_SAIDA_DESCONTO D
                         WHERE D.SEQUENCIAL_NOTA_SAIDA = NS.SEQUENCIAL_NOTA_SAIDA), 'FM999999999999990.00') vDesc,
               )SQL" NFE_TOTAIS_IMPOSTOS_SAIDA R"SQL(
               )SQL" NFE_TRANSPORTE_SAIDA R"SQL(
               NVL(UPPER(REPLACE(REPLACE(REPLACE(NS.PLACA_VEICULO, '-', ''), ' ', ''), '.', '')), ' ') placa,
               NVL(NS.UF_PLACA, ' ') UF_placa, ' ' RNTC,
               TO_CHAR(TRUNC(NVL(NS.QUANTIDADE_VOLUMES, 0))) qVol,
               NVL(NS.ESPECIE_VOLUMES, ' ') esp, NVL(NS.MARCA, ' ') marca, ' ' nVol,
               -- a stand-alone invoice always states its weights, 0 without them
               TO_CHAR(ROUND(NVL(NS.PESO_LIQUIDO, 0), NVL(VP.CASA_DECIMAL_PESO_NFE, 3)), 'FM999999999990.000') pesoL,
               TO_CHAR(ROUND(NVL(NS.PESO_BRUTO, 0), NVL(VP.CASA_DECIMAL_PESO_NFE, 3)), 'FM999999999990.000') pesoB,
               ' ' nLacre,
               NVL(NS.OBSERVACOES, ' ') infAdFisco,
               )SQL" NFE_SEM_QUEBRAS("CASE WHEN NVL(NS.FRETE, 0) > 0 AND VP.EXIBE_VALOR_FRETE_NFE = 1 "
                       "THEN 'Vlr frete: ' || " NFE_VALOR_BR("NS.FRETE") " || '. ' ELSE '' END "
                  "|| CASE WHEN TRIM(NS.OBSERVACOES_CORPO) IS NOT NULL THEN NS.OBSERVACOES_CORPO || '. ' ELSE '' END "
                  "|| CASE WHEN TRIM(NS.OBSERVACOES_ADICIONAIS) IS NOT NULL THEN NS.OBSERVACOES_ADICIONAIS || '. ' ELSE '' END") R"SQL( infCpl
          FROM NOVRA_MAT.NOTA_SAIDA NS
          JOIN NOVRA_FIS.EMPRESA E ON E.CODIGO_EMPRESA = NS.CODIGO_EMPRESA
          JOIN NOVRA_FIN.CEP CEE ON CEE.CEP = E.CEP
          JOIN NOVRA_FIN.CIDADE CIE ON CIE.ID_CIDADE = CEE.CODIGO_CIDADE
          JOIN NOVRA_FIN.CLIENTE C ON C.CODIGO_CLIENTE = NS.CODIGO_CLIENTE
          LEFT JOIN NOVRA_VEN.CATEGORIA_PEDIDO CP ON CP.SEQUENCIAL_CATEGORIA_PEDIDO = NVL(NS.SEQUENCIAL_CATEGORIA_PEDIDO, (SELECT PC.SEQUENCIAL_CATEGORIA_PEDIDO FROM NOVRA_VEN.PEDIDO PC WHERE PC.SEQUENCIAL_PEDIDO = NS.SEQUENCIAL_PEDIDO))
          LEFT JOIN NOVRA_VEN.CONDICAO_PAGAMENTO CPG ON CPG.SEQUENCIAL_CONDICAO_PAGAMENTO = NS.SEQUENCIAL_CONDICAO_PAGAMENTO
          LEFT JOIN NOVRA_VEN.PARAMETROS VP ON VP.CODIGO_EMPRESA = NS.CODIGO_EMPRESA
          LEFT JOIN NOVRA_VEN.TRANSPORTADORA T ON T.SEQUENCIAL_TRANSPORTADORA = NS.SEQUENCIAL_TRANSPORTADORA
          LEFT JOIN NOVRA_PEC.PROPRIEDADE_RURAL PRR ON PRR.ID_PROPRIEDADE_RURAL = NS.ID_PROPRIEDADE_RURAL
          LEFT JOIN NOVRA_VEN.ENTIDADE EP ON EP.ID_ENTIDADE = PRR.ID_ENTIDADE
         WHERE NS.SEQUENCIAL_NOTA_SAIDA IN (SELECT NUMERO FROM NOVRA.CLAUSULA_IN WHERE CHAVE = 1)) B
 ORDER BY B.nNF, B.sequencial_nota)SQL";

// The service items of a stand-alone invoice, in their order: the product's weight unit or the
// item's (default "UN"), the weight when that unit is "KG".
const char *kItemAvulsa = R"SQL(SELECT /*PRG #8111*/ B.*,
       TO_CHAR(B.QUANTIDADE_ITEM, 'FM99999999990.0000') qCom,
       TO_CHAR(B.QUANTIDADE_ITEM, 'FM99999999990.0000') qTrib,
       TO_CHAR(B.VALOR_ITEM, 'FM999999999999990.00') vProd,
       TO_CHAR(B.BASE_ITEM, 'FM999999999999990.00') vBC,
       TO_CHAR(ROUND(B.BASE_ITEM * B.ALIQUOTA_ITEM / 100, 2), 'FM999999999999990.00') vICMS,
       TO_CHAR(B.BASE_PIS_ITEM, 'FM999999999999990.00') vBC_PIS,
       TO_CHAR(ROUND(B.BASE_PIS_ITEM * B.ALIQUOTA_PIS_ITEM / 100, 2), 'FM999999999999990.00') vPIS,
       TO_CHAR(ROUND(B.BASE_PIS_ITEM * B.ALIQUOTA_PIS_ITEM / 100, 2), 'FM99999999990.0000') vAliqProd,
       TO_CHAR(B.QUANTIDADE_ITEM, 'FM99999999990.0000') qBCProd,
       TO_CHAR(B.BASE_COFINS_ITEM, 'FM999999999999990.00') vBC_COFINS,
       TO_CHAR(ROUND(B.BASE_COFINS_ITEM * B.ALIQUOTA_COFINS_ITEM / 100, 2), 'FM999999999999990.00') vCOFINS,
       TO_CHAR(ROUND(B.BASE_COFINS_ITEM * B.ALIQUOTA_COFINS_ITEM / 100, 2), 'FM99999999990.0000') vAliqProd_COFINS,
       TO_CHAR(B.QUANTIDADE_ITEM, 'FM99999999990.0000') qBCProd_COFINS,
       TO_CHAR(B.VALOR_ITEM, 'FM999999999999990.00') vBCIPI
  FROM (SELECT A.*,
               ROUND(A.QUANTIDADE_ITEM * A.VALOR_UNITARIO_ITEM, 2) VALOR_ITEM,
               ROUND(ROUND(A.QUANTIDADE_ITEM * A.VALOR_UNITARIO_ITEM, 2) * (1 - A.REDUCAO_ITEM / 100), 2) BASE_ITEM,
               NVL(A.BASE_PIS_PROPRIA, ROUND(A.QUANTIDADE_ITEM * A.VALOR_UNITARIO_ITEM, 2)) BASE_PIS_ITEM,
               NVL(A.BASE_COFINS_PROPRIA, ROUND(A.QUANTIDADE_ITEM * A.VALOR_UNITARIO_ITEM, 2)) BASE_COFINS_ITEM
          FROM (SELECT I.SEQUENCIAL_ITEM_NOTA_SERVICO,
                       CASE WHEN NVL(PR.CODIGO_UNIDADE_PESO, NVL(I.UNIDADE, 'UN')) = 'KG' THEN NVL(I.PESO, 0) ELSE NVL(I.QUANTIDADE, 0) END QUANTIDADE_ITEM,
                       NVL(I.VALOR_UNITARIO, 0) VALOR_UNITARIO_ITEM, NVL(I.ALIQUOTA_REDUCAO, 0) REDUCAO_ITEM, NVL(I.ALIQUOTA_ICMS, 0) ALIQUOTA_ITEM,
                       I.BASE_CALCULO_PIS BASE_PIS_PROPRIA, I.BASE_CALCULO_COFINS BASE_COFINS_PROPRIA,
                       NVL(I.ALIQUOTA_PERCENTUAL_PIS, NVL(PR.ALIQUOTA_PIS, NVL(E.ALIQUOTA_PIS, 0))) ALIQUOTA_PIS_ITEM,
                       NVL(I.ALIQUOTA_PERCENTUAL_COFINS, NVL(PR.ALIQUOTA_COFINS, NVL(E.ALIQUOTA_COFINS, 0))) ALIQUOTA_COFINS_ITEM,
                       ' ' infAdProd,
                       NVL(TO_CHAR(PR.CODIGO_PRODUTO), 'CFOP' || TO_CHAR(NS.CODIGO_NATUREZA_OPERACAO)) cProd, ' ' cEAN,
                       SUBSTR()SQL" NFE_SEM_QUEBRAS("NVL(I.DESCRICAO, '') || ' (' || TO_CHAR(NVL(I.QUANTIDADE, 0), 'FM99999999990.0000') || ')'") R"SQL(, 1, 120) xProd,
                       NVL(LPAD(REPLACE(CF.CODIGO_NCM, '.', ''), 8, '0'), ' ') NCM, ' ' EX_TIPI, ' ' genero,
                       NVL(SUBSTR(NVL(I.CODIGO_NATUREZA_OPERACAO, NVL(NS.CFOP, TO_CHAR(NS.CODIGO_NATUREZA_OPERACAO))), 1, 4), ' ') CFOP,
                       NVL(PR.CODIGO_UNIDADE_PESO, NVL(I.UNIDADE, 'UN')) uCom,
                       TO_CHAR(NVL(I.VALOR_UNITARIO, 0), 'FM99999999990.0000') vUnCom,
                       ' ' cEANtrib,
                       NVL(PR.CODIGO_UNIDADE_PESO, NVL(I.UNIDADE, 'UN')) uTrib,
                       TO_CHAR(NVL(I.VALOR_UNITARIO, 0), 'FM99999999990.0000') vUnTrib,
                       ' ' vFrete, ' ' vSeg,
                       CASE WHEN NVL(I.VALOR_DESCONTO, 0) = 0 THEN ' ' ELSE TO_CHAR(I.VALOR_DESCONTO, 'FM999999999999990.00') END vDesc,
                       '0' orig,
                       NVL(SUBSTR(TRIM(I.CODIGO_SITUACAO_TRIBUTARIA), -2), '40') CST,
                       '3' modBC,
                       TO_CHAR(NVL(I.ALIQUOTA_ICMS, 0), 'FM99990.00') pICMS,
                       ' ' modBCST, ' ' pMVast, ' ' pRedBCST, ' ' vBCST, ' ' pICMSST, ' ' vICMSST,
                       CASE WHEN NVL(I.ALIQUOTA_REDUCAO, 0) = 0 THEN ' ' ELSE TO_CHAR(I.ALIQUOTA_REDUCAO, 'FM99990.00') END pRedBC,
                       CASE WHEN CN.RECUPERA_IPI = 1 THEN 'SIM' ELSE 'NAO' END CRIA_TAG_O,
                       ' ' clEnq, ' ' CNPJProd, ' ' cSelo, ' ' qSelo, '999' cEnq,
                       NVL(CF.CST_IPI, '52') CST_IPI,
                       '0.00' vIPI,
                       TO_CHAR(NVL(CF.ALIQUOTA_IPI, 0), 'FM99990.00') pIPI,
                       NVL(PR.CST_PIS, NVL(E.CST_PIS, '07')) CST_PIS,
                       TO_CHAR(NVL(I.ALIQUOTA_PERCENTUAL_PIS, NVL(PR.ALIQUOTA_PIS, NVL(E.ALIQUOTA_PIS, 0))), 'FM99990.00') pPIS,
                       NVL(PR.CST_COFINS, NVL(E.CST_COFINS, '07')) CST_CONFINS,
                       TO_CHAR(NVL(I.ALIQUOTA_PERCENTUAL_COFINS, NVL(PR.ALIQUOTA_COFINS, NVL(E.ALIQUOTA_COFINS, 0))), 'FM99990.00') pCOFINS
                  FROM NOVRA_MAT.ITEM_NOTA_SERVICO I
                  JOIN NOVRA_MAT.NOTA_SAIDA NS ON NS.SEQUENCIAL_NOTA_SAIDA = I.SEQUENCIAL_NOTA_SAIDA
                  LEFT JOIN NOVRA_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO
                  LEFT JOIN NOVRA_FIS.CLASSIFICACAO_FISCAL CF ON CF.ID_CLASSIFICACAO_FISCAL = PR.ID_CLASSIFICACAO_FISCAL
                  LEFT JOIN NOVRA_FIS.EMPRESA E ON E.CODIGO_EMPRESA = NS.CODIGO_EMPRESA
                  LEFT JOIN (SELECT MAX(RECUPERA_IPI) RECUPERA_IPI FROM NOVRA.CONFIG_NOVRA) CN ON 1 = 1
                 WHERE I.SEQUENCIAL_NOTA_SAIDA = :SEQUENCIAL_NOTA) A) B
 ORDER BY B.SEQUENCIAL_ITEM_NOTA_SERVICO)SQL";

// A referenced invoice of the company: its NF-e key, else what identifies a paper one (model
// "01": the state, year and month, the CNPJ, series and number), and the observation naming it.
#define NFE_REFERENCIA_PROPRIA(tipo, ordem, chave, numero, serie, emissao)                                                        \
    "SELECT '" tipo "' TIPO, " ordem " ORDEM, " chave " CHAVE_REFERENCIA, NVL(TRIM(NF.CHAVE_ACESSO), ' ') refNFe,\n"                \
    "       NVL(TO_CHAR(NOVRA.CODIGO_UF_IBGE(E.UF)), ' ') cUF, NVL(TO_CHAR(" emissao ", 'YYMM'), ' ') AAMM,\n"                        \
    "       LPAD(NVL(NOVRA.SO_NUMERO(NVL(E.CNPJ, E.CGC)), '0'), 14, '0') CNPJ, '01' mod,\n"                                             \
    "       NVL(TO_CHAR(TO_NUMBER(NOVRA.SO_NUMERO(" serie "))), '1') serie, NVL(TO_CHAR(" numero "), ' ') nNF,\n"                      \
    "       ' Nota fiscal Nro. ' || NVL(TO_CHAR(" numero "), '') || ' emitida em: ' || NVL(TO_CHAR(" emissao ", 'DD/MM/YYYY'), '') observacao\n"

// Kind "A": the invoice it complements (type "C") and the cattle-purchase entry invoices it returns
// (type "D").
const char *kReferenciadasAvulsa =
    NFE_REFERENCIA_PROPRIA("C", "1", "R.SEQUENCIAL_NOTA_SAIDA", "R.NOTA_SAIDA", "R.SERIE", "R.DATA_EMISSAO")
    "  FROM NOVRA_MAT.NOTA_SAIDA NS\n"
    "  JOIN NOVRA_MAT.NOTA_SAIDA R ON R.SEQUENCIAL_NOTA_SAIDA = NS.SEQUENCIAL_NOTA_COMPLEMENTADA\n"
    "  JOIN NOVRA_FIS.EMPRESA E ON E.CODIGO_EMPRESA = R.CODIGO_EMPRESA\n"
    "  LEFT JOIN NOVRA_NFE.NOTA_FISCAL NF ON NF.ID_NOTA_FISCAL = R.ID_NOTA_FISCAL\n"
    " WHERE NS.SEQUENCIAL_NOTA_SAIDA = :SEQUENCIAL_NOTA\n"
    "UNION ALL\n"
    NFE_REFERENCIA_PROPRIA("D", "2", "NE.SEQUENCIAL_NOTA_ENTRADA", "NE.NOTA_ENTRADA", "NE.SERIE", "NE.DATA_EMISSAO")
    "  FROM NOVRA_MAT.NOTA_SAIDA_DEVOLUCAO_ENTRADA D\n"
    "  JOIN NOVRA_MAT.NOTA_ENTRADA NE ON NE.SEQUENCIAL_NOTA_ENTRADA = D.SEQUENCIAL_NOTA_ENTRADA\n"
    "  JOIN NOVRA_FIS.EMPRESA E ON E.CODIGO_EMPRESA = NE.CODIGO_EMPRESA\n"
    "  LEFT JOIN NOVRA_NFE.NOTA_FISCAL NF ON NF.ID_NOTA_FISCAL = NE.ID_NOTA_FISCAL\n"
    " WHERE D.SEQUENCIAL_NOTA_SAIDA = :SEQUENCIAL_NOTA\n"
    " ORDER BY 2, 3";

// Kind "DE", outgoing invoices returning goods to a supplier: cash payment; the supplier as
// addressee, with the registration and address of the cattle producer's or the agribusiness
// property the invoice names; plate, volumes and weights from the return record.
const char *kNotaDevolucaoEntrada = R"SQL(SELECT /*PRG #8111*/ B.*,
       'NFe' || B.CHAVE id, SUBSTR(B.CHAVE, 44, 1) cDV
  FROM (SELECT NS.SEQUENCIAL_NOTA_SAIDA sequencial_nota, NS.ID_NOTA_FISCAL id_nota_fiscal, NS.CODIGO_EMPRESA,
               NS.NOTA_SAIDA nNF, NS.SERIE SERIE_NOTA,
               NOVRA_MAT.CHAVE_ACESSO_NFE(NS.SEQUENCIAL_NOTA_SAIDA, 'S') CHAVE,
               NVL(TRIM(VP.VERSAO_XML_NFE), ' ') versao,
               NVL(TO_CHAR(NOVRA.CODIGO_UF_IBGE(E.UF)), ' ') cUF,
               LPAD(TO_CHAR(NS.SEQUENCIAL_NOTA_SAIDA), 9, '0') cNF,
               NVL(SUBSTR(NOVRA_VEN.CONCATENA_CFOP_SAIDA(NS.SEQUENCIAL_NOTA_SAIDA), 1, 60), ' ') natOp,
               '0' indPag,
               '55' AS mod,
               NVL(TO_CHAR(TO_NUMBER(NOVRA.SO_NUMERO(NS.SERIE))), '1') serie,
               NVL(TO_CHAR(NS.DATA_EMISSAO, 'YYYY-MM-DD'), ' ') dEmi,
               NVL(TO_CHAR(NS.DATA_SAIDA, 'YYYY-MM-DD'), ' ') dSaiEnt,
               '1' tpNF,
               NVL(TO_CHAR(CIE.CODIGO_MUNICIPIO_IBGE), ' ') cMunFG,
               TO_CHAR(NVL(VP.FORMATO_IMPRESSAO_DANFE, 1)) tpImp,
               '1' tpEmis,
               TO_CHAR(NVL(VP.IDENTIFICACAO_AMBIENTE_NFE, 2)) tpAmb,
               '1' finNFe, '3' procEmi,
               NVL(TRIM(VP.VERSAO_PROCESSO_EMISSAO_NFE), ' ') verProc,
               )SQL" NFE_EMITENTE R"SQL(
               NVL(F.RAZAO_SOCIAL, ' ') xNomedest,
               CASE WHEN PRR.ID_PROPRIEDADE_RURAL IS NOT NULL AND E.RAMO_ATIVIDADE = 'AGRI' THEN NVL(NOVRA.COMPLETAR_IE(EP.INSCRICAO_ESTADUAL, EP.UF, 'J'), ' ')
                    WHEN PRR.ID_PROPRIEDADE_RURAL IS NOT NULL THEN NVL(NOVRA.COMPLETAR_IE(EP.INSCRICAO_ESTADUAL, EP.UF, 'P'), ' ')
                    ELSE NVL(NOVRA.COMPLETAR_IE(EF.INSCRICAO_ESTADUAL, F.UF, NVL(F.TIPO_PESSOA, 'J')), ' ') END IEdest,
               ' ' ISUF,
               CASE WHEN NVL(F.TIPO_PESSOA, 'J') = 'J' THEN '02' ELSE '03' END TAG_E02_03,
               CASE WHEN NVL(F.TIPO_PESSOA, 'J') = 'J' THEN LPAD(NVL(NOVRA.SO_NUMERO(F.CGC), '0'), 14, '0')
                    ELSE LPAD(NVL(NOVRA.SO_NUMERO(F.CGC), '0'), 11, '0') END CNPJdest,
               CASE WHEN PRR.ID_PROPRIEDADE_RURAL IS NOT NULL THEN NVL(EP.ENDERECO, ' ') ELSE NVL(F.ENDERECO, ' ') END xLgrdest,
               CASE WHEN PRR.ID_PROPRIEDADE_RURAL IS NOT NULL AND E.RAMO_ATIVIDADE = 'AGRI' THEN 'SN'
                    WHEN PRR.ID_PROPRIEDADE_RURAL IS NOT NULL THEN NVL(EP.NUMERO, 'SN') ELSE NVL(F.NUMERO, 'SN') END nrodest, ' ' xCpldest,
               CASE WHEN PRR.ID_PROPRIEDADE_RURAL IS NOT NULL AND E.RAMO_ATIVIDADE = 'AGRI' THEN 'Sem bairro'
                    WHEN PRR.ID_PROPRIEDADE_RURAL IS NOT NULL THEN NVL(EP.BAIRRO, ' ') ELSE NVL(EF.BAIRRO, ' ') END xBairrodest,
               NVL(TO_CHAR(CASE WHEN PRR.ID_PROPRIEDADE_RURAL IS NOT NULL THEN EP.CODIGO_MUNICIPIO_IBGE ELSE EF.CODIGO_MUNICIPIO_IBGE END), ' ') cMundest,
               NVL(CASE WHEN PRR.ID_PROPRIEDADE_RURAL IS NOT NULL THEN EP.CIDADE ELSE F.CIDADE END, ' ') xMundest,
               NVL(CASE WHEN PRR.ID_PROPRIEDADE_RURAL IS NOT NULL THEN EP.UF ELSE F.UF END, ' ') UFdest,
               NVL(NOVRA.SO_NUMERO(CASE WHEN PRR.ID_PROPRIEDADE_RURAL IS NOT NULL THEN NVL(PRR.CEP, EP.CEP) ELSE EF.CEP END), ' ') CEPdest,
               '1058' cPaisdest, 'BRASIL' xPaisdest,
               )SQL" NFE_FONE("CASE WHEN PRR.ID_PROPRIEDADE_RURAL IS NOT NULL AND E.RAMO_ATIVIDADE = 'AGRI' THEN NVL(EP.FONE, EP.TELEFONE) ELSE F.FONE END") R"SQL( fonedest,
               )SQL" NFE_TOTAIS_PRODUTOS_SAIDA R"SQL(
               TO_CHAR(NVL(NS.DESCONTO, 0), 'FM999999999999990.00') vDesc,
               )SQL" NFE_TOTAIS_IMPOSTOS_SAIDA R"SQL(
               )SQL" NFE_TRANSPORTE_SAIDA R"SQL(
               NVL(UPPER(REPLACE(REPLACE(REPLACE(ND.PLACA_VEICULO, '-', ''), ' ', ''), '.', '')), ' ') placa,
               NVL(ND.UF_PLACA, ' ') UF_placa, ' ' RNTC,
               TO_CHAR(TRUNC(NVL(ND.QUANTIDADE_VOLUMES, 0))) qVol,
               NVL(ND.ESPECIE_VOLUMES, ' ') esp, NVL(NS.MARCA, ' ') marca, ' ' nVol,
               CASE WHEN VP.EXIBE_PESO_NFE_SAIDA = 0 THEN ' '
                    ELSE TO_CHAR(ROUND(NVL(ND.PESO_LIQUIDO, 0), NVL(VP.CASA_DECIMAL_PESO_NFE, 3)), 'FM999999999990.000') END pesoL,
               CASE WHEN VP.EXIBE_PESO_NFE_SAIDA = 0 THEN ' '
                    ELSE TO_CHAR(ROUND(NVL(ND.PESO_BRUTO, 0), NVL(VP.CASA_DECIMAL_PESO_NFE, 3)), 'FM999999999990.000') END pesoB,
               ' ' nLacre,
               NVL(NS.OBSERVACOES, ' ') infAdFisco,
               NVL(NS.OBSERVACOES_CORPO, '') || '. ' || NVL(NS.OBSERVACOES_ADICIONAIS, '') || '.' infCpl
          FROM NOVRA_MAT.NOTA_SAIDA NS
          JOIN NOVRA_MAT.NOTA_DEVOLUCAO ND ON ND.SEQUENCIAL_NOTA_SAIDA = NS.SEQUENCIAL_NOTA_SAIDA
          JOIN NOVRA_MAT.FORNECEDOR F ON F.CODIGO_FORNECEDOR = ND.CODIGO_FORNECEDOR
          LEFT JOIN NOVRA_VEN.ENTIDADE EF ON EF.ID_ENTIDADE = F.ID_ENTIDADE
          JOIN NOVRA_FIS.EMPRESA E ON E.CODIGO_EMPRESA = NS.CODIGO_EMPRESA
          JOIN NOVRA_FIN.CEP CEE ON CEE.CEP = E.CEP
          JOIN NOVRA_FIN.CIDADE CIE ON CIE.ID_CIDADE = CEE.CODIGO_CIDADE
          LEFT JOIN NOVRA_FIN.CLIENTE C ON C.CODIGO_CLIENTE = NS.CODIGO_CLIENTE
          LEFT JOIN NOVRA_VEN.PARAMETROS VP ON VP.CODIGO_EMPRESA = NS.CODIGO_EMPRESA
          LEFT JOIN NOVRA_VEN.TRANSPORTADORA T ON T.SEQUENCIAL_TRANSPORTADORA = NS.SEQUENCIAL_TRANSPORTADORA
          LEFT JOIN NOVRA_PEC.PROPRIEDADE_RURAL PRR ON PRR.ID_PROPRIEDADE_RURAL = NS.ID_PROPRIEDADE_RURAL
          LEFT JOIN NOVRA_VEN.ENTIDADE EP ON EP.ID_ENTIDADE = PRR.ID_ENTIDADE
         WHERE NS.SEQUENCIAL_NOTA_SAIDA IN (SELECT NUMERO FROM NOVRA.CLAUSULA_IN WHERE CHAVE = 1)) B
 ORDER BY B.nNF, B.sequencial_nota)SQL";

// One table of items that carry their own description, classification, unit, quantity, price,
// CFOP and taxation (`I`), ordered by `ordem1` and `ordem2` within `origem`; `resto` joins and
// filters it by :SEQUENCIAL_NOTA.
#define NFE_ITEM_LANCADO(origem, ordem1, ordem2, tabela, produto, resto)                                                          \
    "SELECT " origem " ORIGEM, " ordem1 " ORDEM_1, " ordem2 " ORDEM_2, NVL(I.QUANTIDADE, 0) QUANTIDADE_ITEM,\n"                   \
    "       ROUND(NVL(I.QUANTIDADE, 0) * NVL(I.VALOR_UNITARIO, 0), 2) VALOR_ITEM, NVL(I.ALIQUOTA_ICMS, 0) ALIQUOTA_ITEM,\n"         \
    "       NVL(I.ALIQUOTA_PIS, 0) ALIQUOTA_PIS_ITEM, NVL(I.ALIQUOTA_COFINS, 0) ALIQUOTA_COFINS_ITEM,\n"                            \
    "       ' ' infAdProd, NVL(TO_CHAR(" produto "), ' ') cProd, ' ' cEAN,\n"                                                       \
    "       SUBSTR(NVL(I.DESCRICAO, ' ') || ' (' || TO_CHAR(NVL(I.QUANTIDADE, 0), 'FM99999999990.0000') || ')', 1, 120) xProd,\n"  \
    "       NVL(LPAD(REPLACE(I.CODIGO_NCM, '.', ''), 8, '0'), ' ') NCM, ' ' EX_TIPI, ' ' genero, NVL(I.CFOP, ' ') CFOP,\n"          \
    "       NVL(I.UNIDADE, 'UN') uCom, TO_CHAR(NVL(I.VALOR_UNITARIO, 0), 'FM99999999990.0000') vUnCom, ' ' cEANtrib,\n"             \
    "       NVL(I.UNIDADE, 'UN') uTrib, TO_CHAR(NVL(I.VALOR_UNITARIO, 0), 'FM99999999990.0000') vUnTrib,\n"                         \
    "       ' ' vFrete, ' ' vSeg, ' ' vDesc, '0' orig,\n"                                                                            \
    "       NVL(SUBSTR(TRIM(I.CODIGO_SITUACAO_TRIBUTARIA), -2), '40') CST, '3' modBC,\n"                                            \
    "       TO_CHAR(NVL(I.ALIQUOTA_ICMS, 0), 'FM99990.00') pICMS,\n"                                                                  \
    "       ' ' modBCST, ' ' pMVast, ' ' pRedBCST, ' ' vBCST, ' ' pICMSST, ' ' vICMSST, ' ' pRedBC,\n"                              \
    "       'NAO' CRIA_TAG_O, NVL(I.CST_PIS, '07') CST_PIS, TO_CHAR(NVL(I.ALIQUOTA_PIS, 0), 'FM99990.00') pPIS,\n"                  \
    "       NVL(I.CST_COFINS, '07') CST_CONFINS, TO_CHAR(NVL(I.ALIQUOTA_COFINS, 0), 'FM99990.00') pCOFINS\n"                        \
    "  FROM " tabela " I\n" resto

// The values such items give, each from the item's quantity, price and rates.
#define NFE_ITENS_LANCADOS(partes)                                                                                                  \
    "SELECT /*PRG #8111*/ B.*,\n"                                                                                                   \
    "       TO_CHAR(B.QUANTIDADE_ITEM, 'FM99999999990.0000') qCom,\n"                                                                \
    "       TO_CHAR(B.QUANTIDADE_ITEM, 'FM99999999990.0000') qTrib,\n"                                                               \
    "       TO_CHAR(B.VALOR_ITEM, 'FM999999999999990.00') vProd,\n"                                                                  \
    "       TO_CHAR(B.VALOR_ITEM, 'FM999999999999990.00') vBC,\n"                                                                    \
    "       TO_CHAR(ROUND(B.VALOR_ITEM * B.ALIQUOTA_ITEM / 100, 2), 'FM999999999999990.00') vICMS,\n"                                \
    "       TO_CHAR(B.VALOR_ITEM, 'FM999999999999990.00') vBC_PIS,\n"                                                                \
    "       TO_CHAR(ROUND(B.VALOR_ITEM * B.ALIQUOTA_PIS_ITEM / 100, 2), 'FM999999999999990.00') vPIS,\n"                             \
    "       TO_CHAR(ROUND(B.VALOR_ITEM * B.ALIQUOTA_PIS_ITEM / 100, 2), 'FM99999999990.0000') vAliqProd,\n"                          \
    "       TO_CHAR(B.QUANTIDADE_ITEM, 'FM99999999990.0000') qBCProd,\n"                                                             \
    "       TO_CHAR(B.VALOR_ITEM, 'FM999999999999990.00') vBC_COFINS,\n"                                                             \
    "       TO_CHAR(ROUND(B.VALOR_ITEM * B.ALIQUOTA_COFINS_ITEM / 100, 2), 'FM999999999999990.00') vCOFINS,\n"                       \
    "       TO_CHAR(ROUND(B.VALOR_ITEM * B.ALIQUOTA_COFINS_ITEM / 100, 2), 'FM99999999990.0000') vAliqProd_COFINS,\n"                \
    "       TO_CHAR(B.QUANTIDADE_ITEM, 'FM99999999990.0000') qBCProd_COFINS\n"                                                       \
    "  FROM (" partes ") B\n"                                                                                                       \
    " ORDER BY B.ORIGEM, B.ORDEM_1, B.ORDEM_2"

// A return's item table, by the return record of the outgoing invoice.
#define NFE_ITEM_DEVOLUCAO(origem, tabela, produto, juncao)                                                                        \
    NFE_ITEM_LANCADO(origem, "I.ID_ITEM_NOTA_DEVOLUCAO", "0", tabela, produto,                                                     \
                     "  JOIN NOVRA_MAT.NOTA_DEVOLUCAO ND ON ND.SEQUENCIAL_NOTA_DEVOLUCAO = I.SEQUENCIAL_NOTA_DEVOLUCAO\n" juncao    \
                     " WHERE ND.SEQUENCIAL_NOTA_SAIDA = :SEQUENCIAL_NOTA\n")

// Kind "DE": the returned cattle items, then the material items.
const char *kItemDevolucaoEntrada = NFE_ITENS_LANCADOS(
    NFE_ITEM_DEVOLUCAO("1", "NOVRA_PEC.ITEM_NOTA_DEVOLUCAO", "I.ID_ESPECIE_GADO", "")
    "UNION ALL\n"
    NFE_ITEM_DEVOLUCAO("2", "NOVRA_MAT.ITEM_NOTA_DEVOLUCAO", "M.CODIGO_MATERIAL", "  LEFT JOIN NOVRA_MAT.MATERIAL M ON M.ID_MATERIAL = I.ID_MATERIAL\n"));

// Kind "DE": the supplier's entry invoices the return's items name (type "D"), by their NF-e key
// or else as paper invoices of the supplier.
const char *kReferenciadasDevEntrada = R"SQL(SELECT /*PRG #8111*/ 'D' TIPO, NE.SEQUENCIAL_NOTA_ENTRADA, NVL(TRIM(NF.CHAVE_ACESSO), ' ') refNFe,
       NVL(TO_CHAR(NOVRA.CODIGO_UF_IBGE(F.UF)), ' ') cUF, NVL(TO_CHAR(NE.DATA_EMISSAO, 'YYMM'), ' ') AAMM,
       LPAD(NVL(NOVRA.SO_NUMERO(F.CGC), '0'), 14, '0') CNPJ, '01' mod,
       NVL(TO_CHAR(TO_NUMBER(NOVRA.SO_NUMERO(NE.SERIE))), '1') serie, NVL(TO_CHAR(NE.NOTA_ENTRADA), ' ') nNF,
       ' Nota fiscal Nro. ' || NVL(TO_CHAR(NE.NOTA_ENTRADA), '') || ' emitida em: ' || NVL(TO_CHAR(NE.DATA_EMISSAO, 'DD/MM/YYYY'), '') observacao
  FROM NOVRA_MAT.NOTA_ENTRADA NE
  LEFT JOIN NOVRA_MAT.FORNECEDOR F ON F.CODIGO_FORNECEDOR = NE.CODIGO_FORNECEDOR
  LEFT JOIN NOVRA_NFE.NOTA_FISCAL NF ON NF.ID_NOTA_FISCAL = NE.ID_NOTA_FISCAL
 WHERE NE.SEQUENCIAL_NOTA_ENTRADA IN (
       SELECT I.SEQUENCIAL_NOTA_ENTRADA FROM NOVRA_PEC.ITEM_NOTA_DEVOLUCAO I
         JOIN NOVRA_MAT.NOTA_DEVOLUCAO ND ON ND.SEQUENCIAL_NOTA_DEVOLUCAO = I.SEQUENCIAL_NOTA_DEVOLUCAO
        WHERE ND.SEQUENCIAL_NOTA_SAIDA = :SEQUENCIAL_NOTA
       UNION
       SELECT I.SEQUENCIAL_NOTA_ENTRADA FROM NOVRA_MAT.ITEM_NOTA_DEVOLUCAO I
         JOIN NOVRA_MAT.NOTA_DEVOLUCAO ND ON ND.SEQUENCIAL_NOTA_DEVOLUCAO = I.SEQUENCIAL_NOTA_DEVOLUCAO
        WHERE ND.SEQUENCIAL_NOTA_SAIDA = :SEQUENCIAL_NOTA)
 ORDER BY NE.SEQUENCIAL_NOTA_ENTRADA)SQL";

// Kind "DE"'s invoice in the list of those not written: the outgoing invoice and its supplier.
const char *kBuscaDevolucaoEntrada = R"SQL(SELECT /*PRG #8110*/ LPAD(TO_CHAR(NS.NOTA_SAIDA), 9, '0') NOTA, LPAD(NVL(NS.SERIE, ''), 3, '0') SERIE,
       TO_CHAR(F.CODIGO_FORNECEDOR) || ' - ' || SUBSTR(F.RAZAO_SOCIAL, 1, 40) DESTINATARIO
  FROM NOVRA_MAT.NOTA_SAIDA NS
  LEFT JOIN NOVRA_MAT.NOTA_DEVOLUCAO ND ON ND.SEQUENCIAL_NOTA_SAIDA = NS.SEQUENCIAL_NOTA_SAIDA
  LEFT JOIN NOVRA_MAT.FORNECEDOR F ON F.CODIGO_FORNECEDOR = ND.CODIGO_FORNECEDOR
 WHERE NS.SEQUENCIAL_NOTA_SAIDA = :SEQUENCIAL_NOTA)SQL";

// The entry kinds' money, rate and quantity formats.
#define NFE_MOEDA(x) "TO_CHAR(NVL(" x ", 0), 'FM999999999999990.00')"
// Two decimals and up to five digits before the point: 7.5 gives "7.50", 0.5 gives "0.50" (the 0
// before the point keeps the leading zero) and Null gives "0.00". The point stays a point whatever
// the session's number settings, and FM drops the blank TO_CHAR otherwise leaves for the sign. The
// argument has to be a string literal, since it is joined to its neighbours at compile time. A
// rate that should be blank at zero needs a CASE around the macro, as the supply items' reductions
// have.
#define NFE_TAXA(x) "TO_CHAR(NVL(" x ", 0), 'FM99990.00')"
// Four decimals and up to eleven digits before the point: 12.34567 gives "12.3457" and Null gives
// "0.0000". Oracle returns a number too large for its format as number signs and raises no error,
// so the digits have to cover the largest quantity expected. The supply items also pass their PIS
// and COFINS amounts through this macro for vAliqProd and vAliqProd_COFINS: an amount of 3.3 reads
// "3.3000" there and "3.30" in vPIS or vCOFINS.
#define NFE_QUANTIDADE(x) "TO_CHAR(NVL(" x ", 0), 'FM99999999990.0000')"
// The sum of an entry invoice NE's credited tax lines of one tax type.
#define NFE_CREDITADO_ENTRADA(tipo)                                                                                                \
    "TO_CHAR((SELECT NVL(SUM(TE.IMPOSTO_CREDITADO), 0) FROM NOVRA_MAT.TRIBUTACAO_ENTRADA TE\n"                                    \
    "          WHERE TE.SEQUENCIAL_NOTA_ENTRADA = NE.SEQUENCIAL_NOTA_ENTRADA AND TE.CODIGO_TIPO_IMPOSTO = " tipo "), 'FM999999999999990.00')"

// Record B of an entry invoice NE of the company E (city CIE): its own number and dates, an
// incoming one (tpNF 0), cash payment unless the kind gives its own `indPag`.
#define NFE_IDENTIFICACAO_ENTRADA(chave, natOp, indPag, mod)                                                                      \
    "SELECT NE.SEQUENCIAL_NOTA_ENTRADA sequencial_nota, NE.ID_NOTA_FISCAL id_nota_fiscal, NE.CODIGO_EMPRESA,\n"                   \
    "       NE.NOTA_ENTRADA nNF,\n"                                                                                                \
    "       NOVRA_MAT.CHAVE_ACESSO_NFE(NE.SEQUENCIAL_NOTA_ENTRADA, '" chave "') CHAVE,\n"                                           \
    "       NVL(TRIM(VP.VERSAO_XML_NFE), ' ') versao,\n"                                                                           \
    "       NVL(TO_CHAR(NOVRA.CODIGO_UF_IBGE(E.UF)), ' ') cUF,\n"                                                                  \
    "       LPAD(TO_CHAR(NE.SEQUENCIAL_NOTA_ENTRADA), 9, '0') cNF,\n"                                                              \
    "       NVL(SUBSTR(" natOp ", 1, 60), ' ') natOp,\n"                                                                           \
    "       " indPag " indPag,\n"                                                                                                    \
    "       " mod " AS mod,\n"                                                                                                       \
    "       NVL(TO_CHAR(TO_NUMBER(NOVRA.SO_NUMERO(NE.SERIE))), '1') serie,\n"                                                      \
    "       NVL(TO_CHAR(NE.DATA_EMISSAO, 'YYYY-MM-DD'), ' ') dEmi,\n"                                                              \
    "       NVL(TO_CHAR(NE.DATA_ENTRADA, 'YYYY-MM-DD'), ' ') dSaiEnt,\n"                                                           \
    "       '0' tpNF,\n"                                                                                                           \
    "       NVL(TO_CHAR(CIE.CODIGO_MUNICIPIO_IBGE), ' ') cMunFG,\n"                                                                \
    "       TO_CHAR(NVL(VP.FORMATO_IMPRESSAO_DANFE, 1)) tpImp,\n"                                                                  \
    "       '1' tpEmis,\n"                                                                                                         \
    "       TO_CHAR(NVL(VP.IDENTIFICACAO_AMBIENTE_NFE, 2)) tpAmb,\n"                                                               \
    "       '1' finNFe, '3' procEmi,\n"                                                                                            \
    "       NVL(TRIM(VP.VERSAO_PROCESSO_EMISSAO_NFE), ' ') verProc,\n"

// Record W of an entry invoice NE: ICMS from the entry functions, IPI, PIS and COFINS from its
// credited tax lines.
#define NFE_TOTAIS_ENTRADA                                                                                                         \
    "       TO_CHAR(NOVRA_MAT.F_BASE_ICMS(NE.SEQUENCIAL_NOTA_ENTRADA), 'FM999999999999990.00') vBC_ICMS,\n"                         \
    "       TO_CHAR(NOVRA_MAT.F_VALOR_ICMS(NE.SEQUENCIAL_NOTA_ENTRADA), 'FM999999999999990.00') vICMS,\n"                           \
    "       TO_CHAR(NOVRA_FIS.BASE_ICMS_SUBSTITUICAO_ENTR(NE.SEQUENCIAL_NOTA_ENTRADA), 'FM999999999999990.00') vBCST_ICMS,\n"       \
    "       TO_CHAR(NOVRA_FIS.VALOR_ICMS_SUBSTITUICAO_ENTR(NE.SEQUENCIAL_NOTA_ENTRADA), 'FM999999999999990.00') vST,\n"             \
    "       " NFE_MOEDA("NE.TOTAL_PRODUTOS") " vProd,\n"                                                                            \
    "       CASE WHEN VP.EXIBE_VALOR_FRETE_NFE = 0 THEN ' ' ELSE " NFE_MOEDA("NE.FRETE") " END vFrete,\n"                          \
    "       ' ' vSeg, " NFE_MOEDA("NE.DESCONTOS") " vDesc, ' ' vII,\n"                                                              \
    "       " NFE_CREDITADO_ENTRADA("2") " vIPI,\n"                                                                                 \
    "       " NFE_CREDITADO_ENTRADA("3") " vPIS,\n"                                                                                 \
    "       " NFE_CREDITADO_ENTRADA("4") " vCOFINS,\n"                                                                              \
    "       " NFE_MOEDA("NE.DESPESAS_ACESSORIAS") " vOutro, " NFE_MOEDA("NE.VALOR_TOTAL") " vNF,\n"

// Records X to X26 of an entry invoice NE with the carrier T alone (its entity ET says CNPJ or
// CPF; without one `semTransportadora`); the plate, its state, the volumes and weights the kind
// gives, the weights blank when EXIBE_PESO_NFE_ENTRADA is 0.
#define NFE_TRANSPORTE_ENTRADA(placa, uf, qVol, esp, pesoL, pesoB, semTransportadora)                                        \
    "       CASE WHEN NE.TIPO_FRETE = 'C' THEN '0' ELSE '1' END modFrete,\n"                                                       \
    "       NVL(T.RAZAO_SOCIAL, ' ') xNome_TRANS, NVL(TRIM(T.INSCRICAO_ESTADUAL), ' ') IE_TRANS, NVL(T.ENDERECO, ' ') xEnder_TRANS,\n" \
    "       NVL(T.UF, ' ') UF_TRANS, NVL(T.CIDADE, ' ') xMun_TRANS,\n"                                                             \
    "       CASE WHEN T.SEQUENCIAL_TRANSPORTADORA IS NULL THEN " semTransportadora "\n"                                            \
    "            WHEN NVL(ET.TIPO_ENTIDADE, NVL(T.TIPO_PESSOA, 'J')) = 'J'\n"                                                      \
    "                 THEN 'X04|' || LPAD(NVL(NOVRA.SO_NUMERO(NVL(T.CGC, ET.CNPJ_CPF)), '0'), 14, '0')\n"                          \
    "            ELSE 'X05|' || LPAD(NVL(NOVRA.SO_NUMERO(NVL(T.CGC, ET.CNPJ_CPF)), '0'), 11, '0') END CPF_CNPJ_TRANS,\n"            \
    "       NVL(UPPER(REPLACE(REPLACE(REPLACE(" placa ", '-', ''), ' ', ''), '.', '')), ' ') placa,\n"                              \
    "       NVL(" uf ", ' ') UF_placa, ' ' RNTC,\n"                                                                                \
    "       TO_CHAR(TRUNC(NVL(" qVol ", 0))) qVol, NVL(" esp ", ' ') esp, ' ' marca, ' ' nVol,\n"                                 \
    "       CASE WHEN VP.EXIBE_PESO_NFE_ENTRADA = 0 THEN ' '\n"                                                                    \
    "            ELSE TO_CHAR(ROUND(NVL(" pesoL ", 0), NVL(VP.CASA_DECIMAL_PESO_NFE, 3)), 'FM999999999990.000') END pesoL,\n"      \
    "       CASE WHEN VP.EXIBE_PESO_NFE_ENTRADA = 0 THEN ' '\n"                                                                    \
    "            ELSE TO_CHAR(ROUND(NVL(" pesoB ", 0), NVL(VP.CASA_DECIMAL_PESO_NFE, 3)), 'FM999999999990.000') END pesoB,\n"      \
    "       ' ' nLacre, ' ' infAdFisco,\n"

// The company E (postal code CEE, city CIE), parameters VP and carrier T with its entity ET of an
// entry invoice NE (its own carrier, or the one the kind gives).
#define NFE_JUNCOES_ENTRADA NFE_JUNCOES_ENTRADA_TRANSPORTADORA("NE.SEQUENCIAL_TRANSPORTADORA")
// Takes the carrier as SQL text and places it in the join condition. The company, its postal code
// and its city are inner joins: an invoice lacking one of them gives no row, while missing
// parameters or a missing carrier leave Nulls for the columns to replace. An expression giving
// Null matches no T, and the record then shows the kind's `semTransportadora`. Kind "FE" passes a
// selection over the loads that refers to A, so the settlement has to be joined before this
// fragment: carriers 7 and 7 give 7, but 7 and none give no carrier.
#define NFE_JUNCOES_ENTRADA_TRANSPORTADORA(transportadora)                                                                         \
    "  JOIN NOVRA_FIS.EMPRESA E ON E.CODIGO_EMPRESA = NE.CODIGO_EMPRESA\n"                                                         \
    "  JOIN NOVRA_FIN.CEP CEE ON CEE.CEP = E.CEP\n"                                                                                \
    "  JOIN NOVRA_FIN.CIDADE CIE ON CIE.ID_CIDADE = CEE.CODIGO_CIDADE\n"                                                           \
    "  LEFT JOIN NOVRA_VEN.PARAMETROS VP ON VP.CODIGO_EMPRESA = NE.CODIGO_EMPRESA\n"                                               \
    "  LEFT JOIN NOVRA_VEN.TRANSPORTADORA T ON T.SEQUENCIAL_TRANSPORTADORA = " transportadora "\n"                                 \
    "  LEFT JOIN NOVRA_VEN.ENTIDADE ET ON ET.ID_ENTIDADE = T.ID_ENTIDADE\n"

// An entry invoice NE to the entity EN of its supplier (or customer), at the rural property the
// kind joins (`propriedade`, giving `cep` for the addressee's postal code CED and city CID): the
// kind's addressee columns, volumes and existence check of its items.
#define NFE_NOTA_ENTRADA_ENTIDADE(destinatario, propriedade, cep, qVol, itens)                                                    \
    "SELECT /*PRG #8111*/ B.*, 'NFe' || B.CHAVE id, SUBSTR(B.CHAVE, 44, 1) cDV\n"                                                 \
    "  FROM (" NFE_IDENTIFICACAO_ENTRADA("E", "NOVRA_MAT.CONCATENA_CFOP_ENTRADA(NE.SEQUENCIAL_NOTA_ENTRADA)", "'0'",               \
                                         "NVL(TRIM(MD.CODIGO), '55')")                                                             \
    NFE_EMITENTE                                                                                                                   \
    "       NVL(SUBSTR(EN.NOME, 1, 60), ' ') xNomedest,\n" destinatario                                                            \
    "       NVL(TO_CHAR(CID.CODIGO_MUNICIPIO_IBGE), ' ') cMundest, NVL(INITCAP(CID.DESCRICAO), ' ') xMundest, NVL(CID.UF, ' ') UFdest,\n" \
    "       NVL(NOVRA.SO_NUMERO(" cep "), ' ') CEPdest, '1058' cPaisdest, 'BRASIL' xPaisdest,\n"                                      \
    NFE_TOTAIS_ENTRADA                                                                                                             \
    NFE_TRANSPORTE_ENTRADA("NE.PLACA_VEICULO", "NE.UF_PLACA", qVol, "NE.ESPECIE_VOLUMES", "NE.PESO_LIQUIDO", "NE.PESO_BRUTO",     \
                           "'X05|'")                                                                                               \
    "       CASE WHEN TRIM(NE.OBSERVACOES_ADICIONAIS) IS NOT NULL THEN NE.OBSERVACOES_ADICIONAIS || '. ' ELSE '' END\n"             \
    "       || NVL(SUBSTR(NE.OBSERVACOES, 1, 255), '') infCpl\n"                                                                   \
    "  FROM NOVRA_MAT.NOTA_ENTRADA NE\n" NFE_JUNCOES_ENTRADA                                                                       \
    "  LEFT JOIN NOVRA_MAT.FORNECEDOR F ON F.CODIGO_FORNECEDOR = NE.CODIGO_FORNECEDOR\n"                                           \
    "  LEFT JOIN NOVRA_FIN.CLIENTE C ON C.CODIGO_CLIENTE = NE.CODIGO_CLIENTE\n"                                                    \
    "  JOIN NOVRA_VEN.ENTIDADE EN ON EN.ID_ENTIDADE = NVL(F.ID_ENTIDADE, C.ID_ENTIDADE)\n" propriedade                             \
    "  LEFT JOIN NOVRA_FIN.CEP CED ON CED.CEP = " cep "\n"                                                                          \
    "  LEFT JOIN NOVRA_FIN.CIDADE CID ON CID.ID_CIDADE = CED.CODIGO_CIDADE\n"                                                       \
    "  LEFT JOIN NOVRA_MAT.CATEGORIA_NOTA_ENTRADA CNE ON CNE.SEQUENCIAL_CATEGORIA_ENTRADA = NE.SEQUENCIAL_CATEGORIA_ENTRADA\n"     \
    "  LEFT JOIN NOVRA_FIS.MODELO_DOCUMENTO_EFD MD ON MD.ID_MODELO_DOCUMENTO_EFD = CNE.ID_MODELO_DOCUMENTO_EFD\n"                  \
    " WHERE NE.SEQUENCIAL_NOTA_ENTRADA IN (SELECT NUMERO FROM NOVRA.CLAUSULA_IN WHERE CHAVE = 1)\n"                                \
    "   AND EXISTS (SELECT 1 FROM " itens " IE WHERE IE.SEQUENCIAL_NOTA_ENTRADA = NE.SEQUENCIAL_NOTA_ENTRADA)) B\n"                 \
    " ORDER BY B.nNF, B.sequencial_nota"

// The entity's own registration, CNPJ or CPF by its type, street, number and district.
#define NFE_DOCUMENTO_ENTIDADE                                                                                                     \
    "CASE WHEN NVL(EN.TIPO_ENTIDADE, 'J') = 'J' THEN '02' ELSE '03' END"
// A type that is Null counts as "J" here as in NFE_DOCUMENTO_ENTIDADE, so the tag and the number's
// length agree; change both together. The digits "98765" of a person become "00000098765", and an
// entity without digits gives zeros, 14 or 11 of them. A foreign entity (type "E") gives a blank
// under tag "03". The text is a bare CASE without column name or comma, which lets kind "EC" place
// it after the ELSE of its own CASE. LPAD also cuts a longer number down to its first 14 or 11
// digits.
#define NFE_NUMERO_ENTIDADE                                                                                                        \
    "CASE WHEN EN.TIPO_ENTIDADE = 'E' THEN ' '\n"                                                                                  \
    "            WHEN NVL(EN.TIPO_ENTIDADE, 'J') = 'J' THEN LPAD(NVL(NOVRA.SO_NUMERO(EN.CNPJ_CPF), '0'), 14, '0')\n"               \
    "            ELSE LPAD(NVL(NOVRA.SO_NUMERO(EN.CNPJ_CPF), '0'), 11, '0') END"

// Kind "ES", supply entries: at the cattle producer's property the invoice names, its entity's
// producer registration, street, district, postal code and phone (the number "SN"); the volumes
// are the items' unit quantities.
const char *kNotaEntradaSuprimento = NFE_NOTA_ENTRADA_ENTIDADE(
    "       CASE WHEN PRR.ID_PROPRIEDADE_RURAL IS NOT NULL THEN NVL(NOVRA.COMPLETAR_IE(EP.INSCRICAO_ESTADUAL, CID.UF, 'P'), ' ')\n"
    "            ELSE NVL(NOVRA.COMPLETAR_IE(EN.INSCRICAO_ESTADUAL, CID.UF, NVL(EN.TIPO_ENTIDADE, 'J')), ' ') END IEdest,\n"
    "       ' ' ISUF, " NFE_DOCUMENTO_ENTIDADE " TAG_E02_03, " NFE_NUMERO_ENTIDADE " CNPJdest,\n"
    "       NVL(CASE WHEN PRR.ID_PROPRIEDADE_RURAL IS NOT NULL THEN EP.ENDERECO ELSE EN.ENDERECO END, ' ') xLgrdest,\n"
    "       CASE WHEN PRR.ID_PROPRIEDADE_RURAL IS NOT NULL THEN 'SN' ELSE NVL(EN.NUMERO, 'SN') END nrodest, ' ' xCpldest,\n"
    "       NVL(CASE WHEN PRR.ID_PROPRIEDADE_RURAL IS NOT NULL THEN EP.BAIRRO ELSE EN.BAIRRO END, ' ') xBairrodest,\n"
    "       " NFE_FONE("CASE WHEN PRR.ID_PROPRIEDADE_RURAL IS NOT NULL THEN NVL(EP.FONE, EP.TELEFONE) ELSE NVL(EN.FONE, EN.TELEFONE) END") " fonedest,\n",
    "  LEFT JOIN NOVRA_PEC.PROPRIEDADE_RURAL PRR ON PRR.ID_PROPRIEDADE_RURAL = NE.ID_PROPRIEDADE_RURAL\n"
    "  LEFT JOIN NOVRA_VEN.ENTIDADE EP ON EP.ID_ENTIDADE = PRR.ID_ENTIDADE\n",
    "CASE WHEN PRR.ID_PROPRIEDADE_RURAL IS NOT NULL THEN NVL(PRR.CEP, EP.CEP) ELSE EN.CEP END",
    "(SELECT SUM(IQ.QUANTIDADE_UND) FROM NOVRA_MAT.ITEM_ENTRADA IQ WHERE IQ.SEQUENCIAL_NOTA_ENTRADA = NE.SEQUENCIAL_NOTA_ENTRADA)",
    "NOVRA_MAT.ITEM_ENTRADA");

// Kind "EC", cooperative members' deliveries: as "ES", at the cooperative's rural property the
// invoice names, by its CNPJ when it has one (else the member's document), its registration,
// address, postal code and phone; the volumes are the reception lines' quantities.
const char *kNotaCooperados = NFE_NOTA_ENTRADA_ENTIDADE(
    "       CASE WHEN PC.ID_PROPRIEDADE_RURAL IS NOT NULL\n"
    "            THEN NVL(NOVRA.COMPLETAR_IE(NVL(PC.INSCRICAO_ESTADUAL, PC.INSCRICAO_PRODUTOR), NVL(CID.UF, PC.UF), 'P'), ' ')\n"
    "            ELSE NVL(NOVRA.COMPLETAR_IE(EN.INSCRICAO_ESTADUAL, CID.UF, NVL(EN.TIPO_ENTIDADE, 'J')), ' ') END IEdest,\n"
    "       ' ' ISUF,\n"
    "       CASE WHEN NOVRA.SO_NUMERO(PC.CNPJ) IS NOT NULL THEN '02' ELSE " NFE_DOCUMENTO_ENTIDADE " END TAG_E02_03,\n"
    "       CASE WHEN NOVRA.SO_NUMERO(PC.CNPJ) IS NOT NULL THEN LPAD(NOVRA.SO_NUMERO(PC.CNPJ), 14, '0') ELSE " NFE_NUMERO_ENTIDADE " END CNPJdest,\n"
    "       NVL(CASE WHEN PC.ID_PROPRIEDADE_RURAL IS NOT NULL THEN PC.ENDERECO ELSE EN.ENDERECO END, ' ') xLgrdest,\n"
    "       CASE WHEN PC.ID_PROPRIEDADE_RURAL IS NOT NULL THEN 'SN' ELSE NVL(EN.NUMERO, 'SN') END nrodest, ' ' xCpldest,\n"
    "       NVL(CASE WHEN PC.ID_PROPRIEDADE_RURAL IS NOT NULL THEN PC.BAIRRO ELSE EN.BAIRRO END, ' ') xBairrodest,\n"
    "       " NFE_FONE("CASE WHEN PC.ID_PROPRIEDADE_RURAL IS NOT NULL THEN PC.TELEFONE ELSE NVL(EN.FONE, EN.TELEFONE) END") " fonedest,\n",
    "  LEFT JOIN NOVRA_COOP.PROPRIEDADE_RURAL PC ON PC.ID_PROPRIEDADE_RURAL = NE.ID_PROPRIEDADE_RURAL\n",
    "CASE WHEN PC.ID_PROPRIEDADE_RURAL IS NOT NULL THEN PC.CEP ELSE EN.CEP END",
    "(SELECT SUM(IQ.QUANTIDADE) FROM NOVRA_COOP.ITEM_RECEPCAO_NOTA IQ WHERE IQ.SEQUENCIAL_NOTA_ENTRADA = NE.SEQUENCIAL_NOTA_ENTRADA)",
    "NOVRA_COOP.ITEM_RECEPCAO_NOTA");

// Kind "EC": each milk reception line followed by its composition lines.
const char *kItemCooperados = NFE_ITENS_LANCADOS(
    NFE_ITEM_LANCADO("1", "I.ID_ITEM_RECEPCAO_NOTA", "0", "NOVRA_COOP.ITEM_RECEPCAO_NOTA", "M.CODIGO_MATERIAL",
                     "  LEFT JOIN NOVRA_MAT.MATERIAL M ON M.ID_MATERIAL = I.ID_MATERIAL\n"
                     " WHERE I.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA\n")
    "UNION ALL\n"
    NFE_ITEM_LANCADO("1", "L.ID_ITEM_RECEPCAO_NOTA", "I.ID_COMPOSICAO_ITEM_RECEPCAO", "NOVRA_COOP.COMPOSICAO_ITEM_RECEPCAO", "M.CODIGO_MATERIAL",
                     "  JOIN NOVRA_COOP.ITEM_RECEPCAO_NOTA L ON L.ID_ITEM_RECEPCAO_NOTA = I.ID_ITEM_RECEPCAO_NOTA\n"
                     "  LEFT JOIN NOVRA_MAT.MATERIAL M ON M.ID_MATERIAL = I.ID_MATERIAL\n"
                     " WHERE L.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA\n"));

// The items of a supply entry, in their order: the material's code, the item's details or else
// the material's name, the entry unit and quantity; ICMS, IPI, PIS and COFINS as the item states
// them.
const char *kItemEntradaSuprimento = R"SQL(SELECT /*PRG #8111*/ I.SEQUENCIAL_ITEM_ENTRADA,
       ' ' infAdProd, NVL(TO_CHAR(M.CODIGO_MATERIAL), ' ') cProd, ' ' cEAN,
       NVL(SUBSTR(NVL(TRIM(I.DETALHES), M.DESCRICAO), 1, 120), ' ') xProd,
       NVL(LPAD(REPLACE(I.NCM, '.', ''), 8, '0'), ' ') NCM, ' ' EX_TIPI, ' ' genero,
       NVL(SUBSTR(TO_CHAR(TRUNC(I.CODIGO_NATUREZA_OPERACAO)), 1, 4), ' ') CFOP,
       NVL(I.UNIDADE_ENTRADA, ' ') uCom, )SQL" NFE_QUANTIDADE("I.QUANTIDADE_UND") R"SQL( qCom, )SQL" NFE_QUANTIDADE("I.VALOR_UNITARIO") R"SQL( vUnCom,
       )SQL" NFE_MOEDA("I.VALOR_TOTAL") R"SQL( vProd, ' ' cEANtrib,
       NVL(I.UNIDADE_ENTRADA, ' ') uTrib, )SQL" NFE_QUANTIDADE("I.QUANTIDADE_UND") R"SQL( qTrib, )SQL" NFE_QUANTIDADE("I.VALOR_UNITARIO") R"SQL( vUnTrib,
       ' ' vFrete, ' ' vSeg, ' ' vDesc,
       '0' orig, NVL(SUBSTR(TRIM(I.CODIGO_SITUACAO_TRIBUTARIA), -2), '40') CST, '3' modBC,
       )SQL" NFE_MOEDA("I.BASE_CALCULO_ICMS") R"SQL( vBC, )SQL" NFE_TAXA("I.ALIQUOTA_ICMS_NFE") R"SQL( pICMS, )SQL" NFE_MOEDA("I.VALOR_ICMS_NFE") R"SQL( vICMS,
       CASE WHEN NVL(I.REDUCAO_ICMS, 0) = 0 THEN ' ' ELSE )SQL" NFE_TAXA("I.REDUCAO_ICMS") R"SQL( END pRedBC,
       '3' modBCST, ' ' pMVast,
       CASE WHEN NVL(I.ALIQUOTA_REDUCAO_ICMS_ST, 0) = 0 THEN ' ' ELSE )SQL" NFE_TAXA("I.ALIQUOTA_REDUCAO_ICMS_ST") R"SQL( END pRedBCST,
       )SQL" NFE_MOEDA("I.BASE_CALCULO_ICMS_ST") R"SQL( vBCST, )SQL" NFE_TAXA("I.ALIQUOTA_ICMS_ST") R"SQL( pICMSST, )SQL" NFE_MOEDA("I.VALOR_ICMS_ST") R"SQL( vICMSST,
       CASE WHEN CN.RECUPERA_IPI = 1 THEN 'SIM' ELSE 'NAO' END CRIA_TAG_O,
       ' ' clEnq, ' ' CNPJProd, ' ' cSelo, ' ' qSelo, '999' cEnq,
       NVL(I.SITUACAO_TRIBUTARIA_IPI, '52') CST_IPI, )SQL" NFE_MOEDA("I.VALOR_IPI_NFE") R"SQL( vIPI,
       )SQL" NFE_MOEDA("I.BASE_CALCULO_IPI") R"SQL( vBCIPI, )SQL" NFE_TAXA("I.ALIQUOTA_IPI_NFE") R"SQL( pIPI,
       NVL(I.SITUACAO_TRIBUTARIA_PIS, '07') CST_PIS, )SQL" NFE_MOEDA("I.BASE_CALCULO_PIS") R"SQL( vBC_PIS,
       )SQL" NFE_TAXA("I.ALIQUOTA_PERCENTUAL_PIS") R"SQL( pPIS, )SQL" NFE_MOEDA("I.VALOR_PIS_NFE") R"SQL( vPIS,
       )SQL" NFE_QUANTIDADE("I.QUANTIDADE_UND") R"SQL( qBCProd, )SQL" NFE_QUANTIDADE("I.VALOR_PIS_NFE") R"SQL( vAliqProd,
       NVL(I.SITUACAO_TRIBUTARIA_COFINS, '07') CST_CONFINS, )SQL" NFE_MOEDA("I.BASE_CALCULO_COFINS") R"SQL( vBC_COFINS,
       )SQL" NFE_TAXA("I.ALIQUOTA_PERCENTUAL_COFINS") R"SQL( pCOFINS, )SQL" NFE_MOEDA("I.VALOR_COFINS_NFE") R"SQL( vCOFINS,
       )SQL" NFE_QUANTIDADE("I.QUANTIDADE_UND") R"SQL( qBCProd_COFINS, )SQL" NFE_QUANTIDADE("I.VALOR_COFINS_NFE") R"SQL( vAliqProd_COFINS
  FROM NOVRA_MAT.ITEM_ENTRADA I
  LEFT JOIN NOVRA_MAT.MATERIAL M ON M.CODIGO_MATERIAL = I.CODIGO_MATERIAL
  LEFT JOIN (SELECT MAX(RECUPERA_IPI) RECUPERA_IPI FROM NOVRA.CONFIG_NOVRA) CN ON 1 = 1
 WHERE I.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA
 ORDER BY I.SEQUENCIAL_ITEM_ENTRADA)SQL";

// Kind "DS", customers' returns: the customer as addressee (a foreign one as in "F"); no plate;
// the additional observations.
const char *kNotaDevolucaoSaida =
    "SELECT /*PRG #8111*/ B.*, 'NFe' || B.CHAVE id, SUBSTR(B.CHAVE, 44, 1) cDV\n"
    "  FROM (" NFE_IDENTIFICACAO_ENTRADA("E", "NOVRA_MAT.CONCATENA_CFOP_ENTRADA(NE.SEQUENCIAL_NOTA_ENTRADA)", "'0'", "'55'")
    NFE_EMITENTE
    R"SQL(       NVL(C.RAZAO_SOCIAL, ' ') xNomedest,
       NVL(NOVRA.COMPLETAR_IE(C.INSCRICAO_ESTADUAL, C.UF, C.TIPO_PESSOA), ' ') IEdest,
       NVL(SUBSTR(C.SUFRAMA, 1, 9), ' ') ISUF,
       CASE WHEN C.TIPO_PESSOA = 'J' THEN '02' ELSE '03' END TAG_E02_03,
       CASE WHEN C.TIPO_PESSOA = 'E' THEN ' '
            WHEN C.TIPO_PESSOA = 'J' THEN LPAD(NVL(NOVRA.SO_NUMERO(C.CGC), '0'), 14, '0')
            ELSE LPAD(NVL(NOVRA.SO_NUMERO(C.CGC), '0'), 11, '0') END CNPJdest,
       NVL(C.ENDERECO, ' ') xLgrdest, NVL(C.NUMERO, 'SN') nrodest, ' ' xCpldest, NVL(C.BAIRRO, ' ') xBairrodest,
       CASE WHEN C.TIPO_PESSOA = 'E' THEN '9999999' ELSE NVL(TO_CHAR(C.CODIGO_MUNICIPIO_IBGE), ' ') END cMundest,
       CASE WHEN C.TIPO_PESSOA = 'E' THEN 'Exterior' ELSE NVL(C.CIDADE, ' ') END xMundest,
       CASE WHEN C.TIPO_PESSOA = 'E' THEN 'EX' ELSE NVL(C.UF, ' ') END UFdest,
       NVL(NOVRA.SO_NUMERO(C.CEP), ' ') CEPdest,
       CASE WHEN NVL(EN.CODIGO_PAIS, CASE WHEN C.TIPO_PESSOA = 'E' THEN -1 ELSE 1058 END) = -1 THEN ' '
            ELSE TO_CHAR(NVL(EN.CODIGO_PAIS, 1058)) END cPaisdest,
       NVL(UPPER(NVL(EN.NOME_PAIS, CASE WHEN C.TIPO_PESSOA = 'E' THEN NULL ELSE 'BRASIL' END)), ' ') xPaisdest,
       )SQL" NFE_FONE("C.FONE") " fonedest,\n"
    NFE_TOTAIS_ENTRADA
    NFE_TRANSPORTE_ENTRADA("NULL", "NULL", "NE.QUANTIDADE_VOLUMES", "NE.ESPECIE_VOLUMES", "NE.PESO_LIQUIDO", "NE.PESO_BRUTO", "'X05|'")
    R"SQL(       CASE WHEN TRIM(NE.OBSERVACOES_ADICIONAIS) IS NOT NULL THEN NE.OBSERVACOES_ADICIONAIS || '. ' ELSE '' END infCpl
  FROM NOVRA_MAT.NOTA_ENTRADA NE
  JOIN NOVRA_VEN.DEVOLUCAO_CLIENTE DC ON DC.SEQUENCIAL_NOTA_ENTRADA = NE.SEQUENCIAL_NOTA_ENTRADA
)SQL" NFE_JUNCOES_ENTRADA R"SQL(  JOIN NOVRA_FIN.CLIENTE C ON C.CODIGO_CLIENTE = NVL(DC.CODIGO_CLIENTE, NE.CODIGO_CLIENTE)
  LEFT JOIN NOVRA_VEN.ENTIDADE EN ON EN.ID_ENTIDADE = C.ID_ENTIDADE
 WHERE NE.SEQUENCIAL_NOTA_ENTRADA IN (SELECT NUMERO FROM NOVRA.CLAUSULA_IN WHERE CHAVE = 1)
   AND EXISTS (SELECT 1 FROM NOVRA_VEN.DEVOLUCAO_CLIENTE_NOTA DN
                 JOIN NOVRA_VEN.DEVOLUCAO_CLIENTE_ITEM DI ON DI.ID_DEVOLUCAO_CLIENTE_NOTA = DN.ID_DEVOLUCAO_CLIENTE_NOTA
                WHERE DN.ID_DEVOLUCAO_CLIENTE = DC.ID_DEVOLUCAO_CLIENTE)) B
 ORDER BY B.nNF, B.sequencial_nota)SQL";

// The returned items of a customer's return, by outgoing invoice and item: the product's code,
// billing description, classification and unit; the weight for a product sold by "KG", else the
// quantity; ICMS by the product's rule for the outgoing invoice's category and customer's region;
// the CFOP of the entry invoice's tax lines; PIS and COFINS of the product or the company.
const char *kItemDevolucaoSaida = R"SQL(SELECT /*PRG #8111*/ B.*,
       TO_CHAR(B.QUANTIDADE_ITEM, 'FM99999999990.0000') qCom, TO_CHAR(B.QUANTIDADE_ITEM, 'FM99999999990.0000') qTrib,
       TO_CHAR(B.VALOR_ITEM, 'FM999999999999990.00') vProd,
       TO_CHAR(B.BASE_ITEM, 'FM999999999999990.00') vBC,
       TO_CHAR(ROUND(B.BASE_ITEM * B.ALIQUOTA_ITEM / 100, 2), 'FM999999999999990.00') vICMS,
       TO_CHAR(B.VALOR_ITEM, 'FM999999999999990.00') vBC_PIS,
       TO_CHAR(ROUND(B.VALOR_ITEM * B.ALIQUOTA_PIS_ITEM / 100, 2), 'FM999999999999990.00') vPIS,
       TO_CHAR(ROUND(B.VALOR_ITEM * B.ALIQUOTA_PIS_ITEM / 100, 2), 'FM99999999990.0000') vAliqProd,
       TO_CHAR(B.QUANTIDADE_ITEM, 'FM99999999990.0000') qBCProd,
       TO_CHAR(B.VALOR_ITEM, 'FM999999999999990.00') vBC_COFINS,
       TO_CHAR(ROUND(B.VALOR_ITEM * B.ALIQUOTA_COFINS_ITEM / 100, 2), 'FM999999999999990.00') vCOFINS,
       TO_CHAR(ROUND(B.VALOR_ITEM * B.ALIQUOTA_COFINS_ITEM / 100, 2), 'FM99999999990.0000') vAliqProd_COFINS,
       TO_CHAR(B.QUANTIDADE_ITEM, 'FM99999999990.0000') qBCProd_COFINS,
       TO_CHAR(B.VALOR_ITEM, 'FM999999999999990.00') vBCIPI
  FROM (SELECT A.*, ROUND(A.VALOR_ITEM * (1 - A.REDUCAO_ITEM / 100), 2) BASE_ITEM
          FROM (SELECT DN.ID_DEVOLUCAO_CLIENTE_NOTA, DI.ID_DEVOLUCAO_CLIENTE_ITEM,
                       CASE WHEN PR.CODIGO_UNIDADE_MEDIDA = 'KG' THEN NVL(DI.PESO, 0) ELSE NVL(DI.QUANTIDADE, 0) END QUANTIDADE_ITEM,
                       ROUND(CASE WHEN PR.CODIGO_UNIDADE_MEDIDA = 'KG' THEN NVL(DI.PESO, 0) ELSE NVL(DI.QUANTIDADE, 0) END
                             * NVL(DI.VALOR_UNITARIO, 0), 2) VALOR_ITEM,
                       NVL(IG.ALIQUOTA, 0) ALIQUOTA_ITEM, NVL(IG.REDUCAO, 0) REDUCAO_ITEM,
                       NVL(PR.ALIQUOTA_PIS, NVL(E.ALIQUOTA_PIS, 0)) ALIQUOTA_PIS_ITEM,
                       NVL(PR.ALIQUOTA_COFINS, NVL(E.ALIQUOTA_COFINS, 0)) ALIQUOTA_COFINS_ITEM,
                       ' ' infAdProd, TO_CHAR(PR.CODIGO_PRODUTO) cProd, ' ' cEAN,
                       SUBSTR(NVL(PR.DESCRICAO_FATURAMENTO, PR.DESCRICAO), 1, 120) xProd,
                       NVL(LPAD(REPLACE(CF.CODIGO_NCM, '.', ''), 8, '0'), ' ') NCM, ' ' EX_TIPI, ' ' genero,
                       NVL((SELECT SUBSTR(TO_CHAR(TRUNC(MAX(TE.CODIGO_NATUREZA_OPERACAO))), 1, 4) FROM NOVRA_MAT.TRIBUTACAO_ENTRADA TE
                             WHERE TE.SEQUENCIAL_NOTA_ENTRADA = DC.SEQUENCIAL_NOTA_ENTRADA), ' ') CFOP,
                       NVL(PR.CODIGO_UNIDADE_MEDIDA, 'UN') uCom, TO_CHAR(NVL(DI.VALOR_UNITARIO, 0), 'FM99999999990.0000') vUnCom,
                       ' ' cEANtrib, NVL(PR.CODIGO_UNIDADE_MEDIDA, 'UN') uTrib, TO_CHAR(NVL(DI.VALOR_UNITARIO, 0), 'FM99999999990.0000') vUnTrib,
                       ' ' vFrete, ' ' vSeg, ' ' vDesc, '0' orig,
                       NVL(SUBSTR(TRIM(IG.CODIGO_SITUACAO_TRIBUTARIA), -2), '40') CST, '3' modBC,
                       TO_CHAR(NVL(IG.ALIQUOTA, 0), 'FM99990.00') pICMS,
                       ' ' modBCST, ' ' pMVast, ' ' pRedBCST, ' ' vBCST, ' ' pICMSST, ' ' vICMSST,
                       CASE WHEN NVL(IG.REDUCAO, 0) = 0 THEN ' ' ELSE TO_CHAR(IG.REDUCAO, 'FM99990.00') END pRedBC,
                       CASE WHEN CN.RECUPERA_IPI = 1 THEN 'SIM' ELSE 'NAO' END CRIA_TAG_O,
                       ' ' clEnq, ' ' CNPJProd, ' ' cSelo, ' ' qSelo, '999' cEnq,
                       NVL(CF.CST_IPI, '52') CST_IPI, '0.00' vIPI, TO_CHAR(NVL(CF.ALIQUOTA_IPI, 0), 'FM99990.00') pIPI,
                       NVL(PR.CST_PIS, NVL(E.CST_PIS, '07')) CST_PIS,
                       TO_CHAR(NVL(PR.ALIQUOTA_PIS, NVL(E.ALIQUOTA_PIS, 0)), 'FM99990.00') pPIS,
                       NVL(PR.CST_COFINS, NVL(E.CST_COFINS, '07')) CST_CONFINS,
                       TO_CHAR(NVL(PR.ALIQUOTA_COFINS, NVL(E.ALIQUOTA_COFINS, 0)), 'FM99990.00') pCOFINS
                  FROM NOVRA_VEN.DEVOLUCAO_CLIENTE DC
                  JOIN NOVRA_VEN.DEVOLUCAO_CLIENTE_NOTA DN ON DN.ID_DEVOLUCAO_CLIENTE = DC.ID_DEVOLUCAO_CLIENTE
                  JOIN NOVRA_VEN.DEVOLUCAO_CLIENTE_ITEM DI ON DI.ID_DEVOLUCAO_CLIENTE_NOTA = DN.ID_DEVOLUCAO_CLIENTE_NOTA
                  JOIN NOVRA_MAT.NOTA_SAIDA NS ON NS.SEQUENCIAL_NOTA_SAIDA = DN.SEQUENCIAL_NOTA_SAIDA
                  JOIN NOVRA_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = DI.SEQUENCIAL_PRODUTO
                  LEFT JOIN NOVRA_FIS.CLASSIFICACAO_FISCAL CF ON CF.ID_CLASSIFICACAO_FISCAL = PR.ID_CLASSIFICACAO_FISCAL
                  LEFT JOIN NOVRA_FIS.EMPRESA E ON E.CODIGO_EMPRESA = NS.CODIGO_EMPRESA
                  LEFT JOIN NOVRA_FIN.CLIENTE C ON C.CODIGO_CLIENTE = NS.CODIGO_CLIENTE
                  LEFT JOIN NOVRA_MAT.ESTADO UF ON UF.UF = C.UF
                  LEFT JOIN NOVRA_VEN.ITEM_GRUPO_ICMS IG ON IG.SEQUENCIAL_GRUPO_ICMS = PR.SEQUENCIAL_GRUPO_ICMS AND IG.DESTINO = UF.CODIGO_REGIAO_UF
                        AND IG.SEQUENCIAL_CATEGORIA_PEDIDO = NVL(NS.SEQUENCIAL_CATEGORIA_PEDIDO, (SELECT PC.SEQUENCIAL_CATEGORIA_PEDIDO FROM NOVRA_VEN.PEDIDO PC WHERE PC.SEQUENCIAL_PEDIDO = NS.SEQUENCIAL_PEDIDO))
                  LEFT JOIN (SELECT MAX(RECUPERA_IPI) RECUPERA_IPI FROM NOVRA.CONFIG_NOVRA) CN ON 1 = 1
                 WHERE DC.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA) A) B
 ORDER BY B.ID_DEVOLUCAO_CLIENTE_NOTA, B.ID_DEVOLUCAO_CLIENTE_ITEM)SQL";

// Kind "DS": the company's outgoing invoices the return refers to (type "D").
const char *kReferenciadasDevSaida =
    NFE_REFERENCIA_PROPRIA("D", "1", "R.SEQUENCIAL_NOTA_SAIDA", "R.NOTA_SAIDA", "R.SERIE", "R.DATA_EMISSAO")
    "  FROM NOVRA_VEN.DEVOLUCAO_CLIENTE DC\n"
    "  JOIN NOVRA_VEN.DEVOLUCAO_CLIENTE_NOTA DN ON DN.ID_DEVOLUCAO_CLIENTE = DC.ID_DEVOLUCAO_CLIENTE\n"
    "  JOIN NOVRA_MAT.NOTA_SAIDA R ON R.SEQUENCIAL_NOTA_SAIDA = DN.SEQUENCIAL_NOTA_SAIDA\n"
    "  JOIN NOVRA_FIS.EMPRESA E ON E.CODIGO_EMPRESA = R.CODIGO_EMPRESA\n"
    "  LEFT JOIN NOVRA_NFE.NOTA_FISCAL NF ON NF.ID_NOTA_FISCAL = R.ID_NOTA_FISCAL\n"
    " WHERE DC.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA\n"
    " ORDER BY 3";

// Kind "DS"'s invoice in the list of those not written: the entry invoice and its customer.
const char *kBuscaDevolucaoSaida = R"SQL(SELECT /*PRG #8110*/ LPAD(TO_CHAR(NE.NOTA_ENTRADA), 9, '0') NOTA, LPAD(NVL(NE.SERIE, ''), 3, '0') SERIE,
       TO_CHAR(C.CODIGO_CLIENTE) || ' - ' || SUBSTR(C.RAZAO_SOCIAL, 1, 40) DESTINATARIO
  FROM NOVRA_MAT.NOTA_ENTRADA NE
  LEFT JOIN NOVRA_VEN.DEVOLUCAO_CLIENTE DC ON DC.SEQUENCIAL_NOTA_ENTRADA = NE.SEQUENCIAL_NOTA_ENTRADA
  LEFT JOIN NOVRA_FIN.CLIENTE C ON C.CODIGO_CLIENTE = NVL(DC.CODIGO_CLIENTE, NE.CODIGO_CLIENTE)
 WHERE NE.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA)SQL";

// The producer invoices of the cattle receipts of settlement A's purchase order, for its property
// PRR (or of no property): `expr` over them (N).
#define NFE_NOTAS_PRODUTOR(expr)                                                                                                   \
    "(SELECT " expr " FROM NOVRA_PEC.NOTA_FISCAL_PRODUTOR N\n"                                                                     \
    "          JOIN NOVRA_PEC.RECEBIMENTO_GADO RG ON RG.ID_RECEBIMENTO_GADO = N.ID_RECEBIMENTO_GADO\n"                                \
    "         WHERE RG.ID_ORDEM_COMPRA_GADO = A.ID_ORDEM_COMPRA_GADO\n"                                                              \
    "           AND (N.ID_PROPRIEDADE_RURAL IS NULL OR N.ID_PROPRIEDADE_RURAL = PRR.ID_PROPRIEDADE_RURAL))"
// The purchase order's loads that were not cancelled: `expr` over them (P).
#define NFE_CARGAS(expr)                                                                                                           \
    "(SELECT " expr " FROM NOVRA_PEC.PESAGEM P WHERE P.ID_ORDEM_COMPRA_GADO = A.ID_ORDEM_COMPRA_GADO AND NVL(P.CANCELADO, 0) = 0)"
// The credited tax lines of one type of an entry invoice NE, as the observations state them.
#define NFE_RETIDO_ENTRADA(tipo, rotulo)                                                                                           \
    "|| (SELECT CASE WHEN NVL(SUM(TE.IMPOSTO_CREDITADO), 0) > 0 THEN '" rotulo "' || "                                               \
    NFE_VALOR_BR("SUM(TE.IMPOSTO_CREDITADO)") " || '. ' ELSE '' END\n"                                                             \
    "      FROM NOVRA_MAT.TRIBUTACAO_ENTRADA TE WHERE TE.SEQUENCIAL_NOTA_ENTRADA = NE.SEQUENCIAL_NOTA_ENTRADA AND TE.CODIGO_TIPO_IMPOSTO = " tipo ")\n"

// Kind "FE", cattle purchases: the settlement A of the entry invoice; the nature of the tax lines'
// highest operation; payment by the settlement's payment forms; the producer's entity at the
// property (a foreign supplier at its own address abroad); carrier and plate of the loads when all
// share them; heads, species group and the loads' weights; the settlement's amounts, withheld taxes
// and the producer invoices in the observations.
const char *kNotaFaturamentoEntrada =
    "SELECT /*PRG #8111*/ B.*, 'NFe' || B.CHAVE id, SUBSTR(B.CHAVE, 44, 1) cDV\n"
    "  FROM (" NFE_IDENTIFICACAO_ENTRADA("EG",
        "(SELECT MAX(NO.DESCRICAO) FROM NOVRA_MAT.NATUREZA_OPERACAO NO WHERE NO.TIPO_NATUREZA = 'E' AND NO.CODIGO_NATUREZA_OPERACAO = "
        "(SELECT MAX(TE.CODIGO_NATUREZA_OPERACAO) FROM NOVRA_MAT.TRIBUTACAO_ENTRADA TE WHERE TE.SEQUENCIAL_NOTA_ENTRADA = NE.SEQUENCIAL_NOTA_ENTRADA))",
        "(SELECT CASE WHEN COUNT(*) = 0 THEN '2' WHEN NVL(SUM(FP.DIAS), 0) = 0 THEN '0' ELSE '1' END "
        "FROM NOVRA_PEC.ACERTO_FORMA_PAGAMENTO FP WHERE FP.ID_ACERTO = A.ID_ACERTO)",
        "'55'")
    "       A.ID_ACERTO, A.ID_ORDEM_COMPRA_GADO, NVL(PRR.ID_PROPRIEDADE_RURAL, -1) ID_PROPRIEDADE_RURAL,\n"
    NFE_EMITENTE
    R"SQL(       NVL(SUBSTR(EN.NOME, 1, 60), ' ') xNomedest,
       CASE WHEN F.UF = 'EX' THEN ' '
            ELSE NVL(NOVRA.COMPLETAR_IE(NVL(EP.INSCRICAO_ESTADUAL, EN.INSCRICAO_ESTADUAL), CID.UF, 'P'), ' ') END IEdest,
       ' ' ISUF,
       CASE WHEN F.UF = 'EX' THEN '03' WHEN PRR.POSSUI_CNPJ = 1 OR NVL(F.TIPO_PESSOA, EN.TIPO_ENTIDADE) = 'J' THEN '02' ELSE '03' END TAG_E02_03,
       CASE WHEN F.UF = 'EX' THEN ' '
            WHEN PRR.POSSUI_CNPJ = 1 OR NVL(F.TIPO_PESSOA, EN.TIPO_ENTIDADE) = 'J'
                 THEN LPAD(NVL(NOVRA.SO_NUMERO(CASE WHEN PRR.POSSUI_CNPJ = 1 THEN PRR.CNPJ_PRODUTOR END), NVL(NOVRA.SO_NUMERO(EN.CNPJ_CPF), '0')), 14, '0')
            ELSE LPAD(NVL(NOVRA.SO_NUMERO(PRR.CPF_PRODUTOR), NVL(NOVRA.SO_NUMERO(EN.CNPJ_CPF), '0')), 11, '0') END CNPJdest,
       NVL(CASE WHEN F.UF = 'EX' THEN F.ENDERECO ELSE NVL(EP.ENDERECO, EN.ENDERECO) END, ' ') xLgrdest,
       NVL(CASE WHEN F.UF = 'EX' THEN F.NUMERO ELSE NVL(EP.NUMERO, EN.NUMERO) END, 'SN') nrodest, ' ' xCpldest,
       NVL(NVL(EP.BAIRRO, EN.BAIRRO), ' ') xBairrodest,
       CASE WHEN F.UF = 'EX' THEN '9999999' ELSE NVL(TO_CHAR(CID.CODIGO_MUNICIPIO_IBGE), ' ') END cMundest,
       CASE WHEN F.UF = 'EX' THEN 'EXTERIOR' ELSE NVL(INITCAP(CID.DESCRICAO), ' ') END xMundest,
       CASE WHEN F.UF = 'EX' THEN 'EX' ELSE NVL(CID.UF, ' ') END UFdest,
       CASE WHEN F.UF = 'EX' THEN ' ' ELSE NVL(NOVRA.SO_NUMERO(NVL(PRR.CEP, NVL(EP.CEP, EN.CEP))), ' ') END CEPdest,
       CASE WHEN F.UF = 'EX' THEN NVL(TO_CHAR(EN.CODIGO_PAIS), ' ') ELSE '1058' END cPaisdest,
       CASE WHEN F.UF = 'EX' THEN NVL(UPPER(EN.NOME_PAIS), ' ') ELSE 'BRASIL' END xPaisdest,
       )SQL" NFE_FONE("CASE WHEN F.UF = 'EX' THEN F.FONE ELSE NVL(NVL(EP.FONE, EP.TELEFONE), NVL(EN.FONE, EN.TELEFONE)) END") " fonedest,\n"
    NFE_TOTAIS_ENTRADA
    NFE_TRANSPORTE_ENTRADA(NFE_CARGAS("CASE WHEN COUNT(DISTINCT NVL(P.PLACA, ' ')) = 1 THEN MAX(P.PLACA) END"),
                           NFE_CARGAS("CASE WHEN COUNT(DISTINCT NVL(P.PLACA, ' ') || NVL(P.UF_PLACA, ' ')) = 1 THEN MAX(P.UF_PLACA) END"),
                           "NVL((SELECT SUM(IC.QUANTIDADE_CABECAS) FROM NOVRA_PEC.ITEM_ESPECIE_NOTA IC WHERE IC.SEQUENCIAL_NOTA_ENTRADA = NE.SEQUENCIAL_NOTA_ENTRADA), "
                           "(SELECT SUM(IC.QUANTIDADE_CABECAS) FROM NOVRA_PEC.ITEM_DESCRICAO_NOTA IC WHERE IC.SEQUENCIAL_NOTA_ENTRADA = NE.SEQUENCIAL_NOTA_ENTRADA))",
                           "(SELECT MAX(GE.DESCRICAO) FROM NOVRA_PEC.ITEM_ESPECIE_NOTA IC JOIN NOVRA_PEC.ESPECIE_GADO EG ON EG.ID_ESPECIE_GADO = IC.ID_ESPECIE_GADO "
                           "JOIN NOVRA_PEC.GRUPO_ESPECIE GE ON GE.ID_GRUPO_ESPECIE = EG.ID_GRUPO_ESPECIE WHERE IC.SEQUENCIAL_NOTA_ENTRADA = NE.SEQUENCIAL_NOTA_ENTRADA)",
                           "NVL(" NFE_CARGAS("SUM(P.PESO_LIQUIDO)") ", NE.PESO_LIQUIDO)", "NVL(" NFE_CARGAS("SUM(P.PESO_BRUTO)") ", NE.PESO_BRUTO)", "'X05| '")
    "       CASE WHEN NVL(A.VALOR_DESCONTO, 0) > 0 THEN 'Desconto: ' || " NFE_VALOR_BR("A.VALOR_DESCONTO") " || '. ' ELSE '' END\n"
    "       || CASE WHEN F.EXIBE_FUNRURAL_NFE = 1 AND NVL(A.VALOR_FUNRURAL, 0) > 0\n"
    "               THEN NVL(POG.TEXTO_FUNRURAL_NFE, 'Funrural') || ' ' || " NFE_VALOR_BR("NVL(A.ALIQUOTA_FUNRURAL, 0)") " || '%: ' || "
                         NFE_VALOR_BR("A.VALOR_FUNRURAL") " || '. ' ELSE '' END\n"
    "       || CASE WHEN NVL(A.VALOR_ICMS_ORIGEM, 0) > 0 THEN 'ICMS rec. na origem: ' || " NFE_VALOR_BR("A.VALOR_ICMS_ORIGEM") " || '. ' ELSE '' END\n"
    "       || CASE WHEN NVL(A.VALOR_ADIANTAMENTO, 0) > 0 THEN 'Adiantamento: ' || " NFE_VALOR_BR("A.VALOR_ADIANTAMENTO") " || '. ' ELSE '' END\n"
    "       " NFE_RETIDO_ENTRADA("5", "IRRF: ") "       " NFE_RETIDO_ENTRADA("6", "INSS: ") "       " NFE_RETIDO_ENTRADA("11", "CSLL: ")
    "       || CASE WHEN " NFE_NOTAS_PRODUTOR("COUNT(DISTINCT N.NUMERO_NOTA_FISCAL_PRODUTOR)") " > 0\n"
    "               THEN 'NFP n. ' || CASE " NFE_NOTAS_PRODUTOR("COUNT(DISTINCT N.NUMERO_NOTA_FISCAL_PRODUTOR)") "\n"
    "                                 WHEN 1 THEN TO_CHAR(" NFE_NOTAS_PRODUTOR("MIN(N.NUMERO_NOTA_FISCAL_PRODUTOR)") ")\n"
    "                                 WHEN 2 THEN TO_CHAR(" NFE_NOTAS_PRODUTOR("MIN(N.NUMERO_NOTA_FISCAL_PRODUTOR)") ") || ' e ' || "
                                                "TO_CHAR(" NFE_NOTAS_PRODUTOR("MAX(N.NUMERO_NOTA_FISCAL_PRODUTOR)") ")\n"
    "                                 ELSE TO_CHAR(" NFE_NOTAS_PRODUTOR("MIN(N.NUMERO_NOTA_FISCAL_PRODUTOR)") ") || ' a ' || "
                                                "TO_CHAR(" NFE_NOTAS_PRODUTOR("MAX(N.NUMERO_NOTA_FISCAL_PRODUTOR)") ") END\n"
    "                    || ' de ' || NVL(TO_CHAR(" NFE_NOTAS_PRODUTOR("MAX(N.DATA_EMISSAO)") ", 'DD/MM/YYYY'), '')\n"
    "                    || (SELECT CASE WHEN COUNT(*) = 1 AND MAX(L.PARCIAL) = 1 THEN ' ENTRADA PARCIAL' ELSE '' END\n"
    "                          FROM NOVRA_PEC.ACERTO_LOTE AL JOIN NOVRA_PEC.LOTE_ABATE L ON L.ID_LOTE_ABATE = AL.ID_LOTE_ABATE\n"
    "                         WHERE AL.ID_ACERTO = A.ID_ACERTO)\n"
    "                    || '; ' ELSE '' END\n"
    "       || CASE WHEN TRIM(NE.OBSERVACOES_ADICIONAIS) IS NOT NULL THEN NE.OBSERVACOES_ADICIONAIS || '. ' ELSE '' END infCpl\n"
    "  FROM NOVRA_MAT.NOTA_ENTRADA NE\n"
    "  JOIN NOVRA_PEC.ACERTO_NOTA_FISCAL AN ON AN.SEQUENCIAL_NOTA_ENTRADA = NE.SEQUENCIAL_NOTA_ENTRADA AND AN.TIPO = 'E'\n"
    "  JOIN NOVRA_PEC.ACERTO A ON A.ID_ACERTO = AN.ID_ACERTO\n"
    NFE_JUNCOES_ENTRADA_TRANSPORTADORA(NFE_CARGAS("CASE WHEN COUNT(DISTINCT NVL(P.SEQUENCIAL_TRANSPORTADORA, -1)) = 1 THEN MAX(P.SEQUENCIAL_TRANSPORTADORA) END"))
    R"SQL(  LEFT JOIN NOVRA_MAT.FORNECEDOR F ON F.CODIGO_FORNECEDOR = NE.CODIGO_FORNECEDOR
  LEFT JOIN NOVRA_PEC.ORDEM_COMPRA_GADO OCG ON OCG.ID_ORDEM_COMPRA_GADO = A.ID_ORDEM_COMPRA_GADO
  JOIN NOVRA_VEN.ENTIDADE EN ON EN.ID_ENTIDADE = NVL(OCG.ID_ENTIDADE_PROPRIETARIO, F.ID_ENTIDADE)
  LEFT JOIN NOVRA_PEC.PROPRIEDADE_RURAL PRR ON PRR.ID_PROPRIEDADE_RURAL = NVL(NE.ID_PROPRIEDADE_RURAL, OCG.ID_PROPRIEDADE_RURAL)
  LEFT JOIN NOVRA_VEN.ENTIDADE EP ON EP.ID_ENTIDADE = PRR.ID_ENTIDADE
  LEFT JOIN NOVRA_FIN.CEP CED ON CED.CEP = NVL(PRR.CEP, NVL(EP.CEP, EN.CEP))
  LEFT JOIN NOVRA_FIN.CIDADE CID ON CID.ID_CIDADE = CED.CODIGO_CIDADE
  LEFT JOIN NOVRA_PEC.PARAMETRO_ORDEM_COMPRA_GADO POG ON POG.CODIGO_EMPRESA = NE.CODIGO_EMPRESA
 WHERE NE.SEQUENCIAL_NOTA_ENTRADA IN (SELECT NUMERO FROM NOVRA.CLAUSULA_IN WHERE CHAVE = 1)
   AND (EXISTS (SELECT 1 FROM NOVRA_PEC.ITEM_ESPECIE_NOTA IE WHERE IE.SEQUENCIAL_NOTA_ENTRADA = NE.SEQUENCIAL_NOTA_ENTRADA)
        OR EXISTS (SELECT 1 FROM NOVRA_PEC.ITEM_DESCRICAO_NOTA IE WHERE IE.SEQUENCIAL_NOTA_ENTRADA = NE.SEQUENCIAL_NOTA_ENTRADA))) B
 ORDER BY B.nNF, B.sequencial_nota)SQL";

// Kind "FE": the species lines, then the description lines.
const char *kItemFaturamentoEntrada = NFE_ITENS_LANCADOS(
    NFE_ITEM_LANCADO("1", "I.ID_ITEM_ESPECIE_NOTA", "0", "NOVRA_PEC.ITEM_ESPECIE_NOTA", "I.ID_ESPECIE_GADO",
                     " WHERE I.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA\n")
    "UNION ALL\n"
    NFE_ITEM_LANCADO("2", "I.ID_ITEM_DESCRICAO_NOTA", "0", "NOVRA_PEC.ITEM_DESCRICAO_NOTA", "M.CODIGO_MATERIAL",
                     "  LEFT JOIN NOVRA_MAT.MATERIAL M ON M.ID_MATERIAL = I.ID_MATERIAL\n"
                     " WHERE I.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA\n"));

// Kind "FE": the total of the distinct producer invoices of the purchase order's receipts for the
// invoice's property (-1: none), Null without any.
const char *kTotalNFP = "SELECT /*PRG #8110*/ CASE WHEN COUNT(*) = 0 THEN NULL ELSE 'Total NFP.: ' || " NFE_VALOR_BR("SUM(B.VALOR_TOTAL)") " || ';' END NFP_VALOR_TOTAL\n"
    "  FROM (SELECT DISTINCT N.ID_NOTA_FISCAL_PRODUTOR, NVL(N.VALOR_TOTAL, 0) VALOR_TOTAL\n"
    "          FROM NOVRA_PEC.NOTA_FISCAL_PRODUTOR N\n"
    "          JOIN NOVRA_PEC.RECEBIMENTO_GADO RG ON RG.ID_RECEBIMENTO_GADO = N.ID_RECEBIMENTO_GADO\n"
    "          JOIN NOVRA_MAT.NOTA_ENTRADA NE ON NE.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA\n"
    "         WHERE RG.ID_ORDEM_COMPRA_GADO = :ID_ORDEM_COMPRA_GADO\n"
    "           AND (N.ID_PROPRIEDADE_RURAL IS NULL OR N.ID_PROPRIEDADE_RURAL = :ID_PROPRIEDADE_RURAL)) B";

// Kind "FE": the settlement's producer promissory notes, by due date.
const char *kNPR = "SELECT /*PRG #8110*/ ' Vlr.: ' || " NFE_VALOR_BR("NVL(N.VALOR, 0)") " || ' Venc.: ' || NVL(TO_CHAR(N.DATA_VENCIMENTO, 'DD/MM/YYYY'), '') || ';' NPR\n"
    "  FROM NOVRA_PEC.ACERTO_NPR N WHERE N.ID_ACERTO = :ID_ACERTO ORDER BY N.DATA_VENCIMENTO, N.ID_ACERTO_NPR";

// An entry invoice in the list of those not written, with the entity of its supplier (or customer).
const char *kBuscaNotaEntradaEntidade = R"SQL(SELECT /*PRG #8110*/ LPAD(TO_CHAR(NE.NOTA_ENTRADA), 9, '0') NOTA, LPAD(NVL(NE.SERIE, ''), 3, '0') SERIE,
       TO_CHAR(NVL(EN.CODIGO_ENTIDADE, EN.ID_ENTIDADE)) || ' - ' || SUBSTR(EN.NOME, 1, 40) DESTINATARIO
  FROM NOVRA_MAT.NOTA_ENTRADA NE
  LEFT JOIN NOVRA_MAT.FORNECEDOR F ON F.CODIGO_FORNECEDOR = NE.CODIGO_FORNECEDOR
  LEFT JOIN NOVRA_FIN.CLIENTE C ON C.CODIGO_CLIENTE = NE.CODIGO_CLIENTE
  LEFT JOIN NOVRA_VEN.ENTIDADE EN ON EN.ID_ENTIDADE = NVL(F.ID_ENTIDADE, C.ID_ENTIDADE)
 WHERE NE.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA)SQL";

// Shared by kinds "F" and "A". The customer is joined loosely and none of the header queries'
// conditions is repeated, so an invoice those queries leave out for want of a load list, tax lines
// or a company's postal code is still found and can be named. Invoice 1234 of series 1 of customer
// 77 reads "000001234", "001" and "77 - " with the first 40 characters of the name. Its three
// column names are the same in the other search statements, so the same reading code can serve the
// kinds alike.
const char *kBuscaNotaSaida = R"SQL(SELECT /*PRG #8110*/ LPAD(TO_CHAR(NS.NOTA_SAIDA), 9, '0') NOTA, LPAD(NVL(NS.SERIE, ''), 3, '0') SERIE,
       TO_CHAR(C.CODIGO_CLIENTE) || ' - ' || SUBSTR(C.RAZAO_SOCIAL, 1, 40) DESTINATARIO
  FROM NOVRA_MAT.NOTA_SAIDA NS
  LEFT JOIN NOVRA_FIN.CLIENTE C ON C.CODIGO_CLIENTE = NS.CODIGO_CLIENTE
 WHERE NS.SEQUENCIAL_NOTA_SAIDA = :SEQUENCIAL_NOTA)SQL";

}  // namespace

// Fills `c` with the statements of one kind of invoice and tells whether the kind is known. The
// header statement reads its invoices from CLAUSULA_IN under CHAVE 1; items, referenced invoices
// and search take one invoice as :SEQUENCIAL_NOTA, an outgoing invoice's number for "F", "A" and
// "DE" and an entry invoice's for the rest. Fields a kind does not use are not cleared, so pass a
// fresh structure rather than one filled for another kind. `c` is written without a check and must
// not be null. The texts are compared exactly: "f" or "F " is unknown.
bool consultasDoTipo(const QString &tpnf, ConsultasTipo *c)
{
    // The kind tied to load lists, and one of the three that go by the outgoing invoice. It names
    // no referenced invoices, no producer invoice total and no promissory notes: those fields keep
    // what the structure came with. It leaves `observacoes` alone too. Three of the selections of
    // sqlInfCpl accept "F": the ICMS given off a public body's sale, the tax lines and the ICMS
    // rules' observations.
    if (tpnf == QLatin1String("F")) {
        // A rural property is joined here just for a company whose RAMO_ATIVIDADE is "AGRI", so
        // the columns can test the property alone. It replaces registration, address and phone,
        // with "SN" and "Sem bairro" for number and district; name and document stay the
        // customer's. Each part of infCpl brings its own ending, so an absent one leaves no gap. A
        // freight of 1500 at 12% reads "Valor frete: 1.500,00. " and, when the company prints the
        // freight's ICMS, " Base Cálculo Frete: 1.500,00 Valor ICMS frete: 180,00 Aliq.: 12,00. ".
        c->nota = QString::fromUtf8(kNotaFaturamento);
        // An item of unit type "U" goes by quantity; otherwise one without a unit goes by weight
        // and one with a unit by quantity. That billed quantity makes the value and qTrib, while
        // qCom shows the lots' total weight when the item has lots. The lots are summed before the
        // join, so an item with three lots remains one row. The price list named by TABELA_PAUTA
        // is reduced to its highest price per product for the same reason; a price of 9.00 against
        // a listed 10.00 adds the "Pauta Fiscal" text, an equal or higher price a blank.
        c->itens = QString::fromUtf8(kItemFaturamento);
        // The addressee shown is the invoice's customer, even where the header statement takes the
        // address of a rural property, since that one keeps the customer's name as well. A
        // customer that cannot be found still leaves the row, with number and series filled in.
        c->busca = QString::fromUtf8(kBuscaNotaSaida);
        // Kinds "F", "A" and "DE" name this table and the four entry kinds name
        // ARQUIVO_TEXTO_NFE_ENTRADA. The name carries its schema, so it can be placed in a
        // statement as it stands, without relying on the connected user's own schema.
        c->tabelaLog = QStringLiteral("NOVRA_MAT.ARQUIVO_TEXTO_NFE");
        // The column that holds the invoice in `tabelaLog`. The two have to change together:
        // outgoing and entry invoices are keyed by different columns, SEQUENCIAL_NOTA_SAIDA and
        // SEQUENCIAL_NOTA_ENTRADA, and a number taken from one side says nothing about the other.
        // It is also the column that :SEQUENCIAL_NOTA is compared with in this kind's item and
        // search statements.
        c->chaveLog = QStringLiteral("SEQUENCIAL_NOTA_SAIDA");
        return true;
    }
    // Stand-alone invoices have their items in NOVRA_MAT.ITEM_NOTA_SERVICO, not in the product
    // items kind "F" reads. sqlInfCpl makes the same distinction by testing :TPNF for "A" when it
    // gathers the products, so moving this kind to another item table means changing both places.
    // It is the one outgoing kind whose referenced invoices can be of both types, "C" for the
    // complemented one and "D" for returned ones.
    if (tpnf == QLatin1String("A")) {
        // No load list, tax lines or environment condition is asked for, and the category is
        // joined loosely, so an invoice without one still comes, as finNFe 1. The property is
        // joined for companies of whatever activity, which is why several columns test
        // RAMO_ATIVIDADE again: an agribusiness company's gets "SN", "Sem bairro" and the
        // property's phone, while another company's keeps the property's number and district but
        // the customer's phone. vDesc adds up the invoice's discount rows. Line breaks and tabs
        // are taken out of infCpl without a blank in their place.
        c->nota = QString::fromUtf8(kNotaAvulsa);
        // The unit decides between weight and quantity: 12.5 kg at 8.40 is 105.00, a 10% reduction
        // leaves a base of 94.50, and 18% ICMS is 17.01. PIS and COFINS use the item's own base
        // when it has one, else the 105.00, so 1.65% gives 1.73; a stored base of 0 counts as
        // given. The rates come from the item, then the product, then the company. An item without
        // a product shows "CFOP" and the invoice's operation nature as its code, such as
        // "CFOP5949". The description's brackets state the quantity even when the weight is
        // billed.
        c->itens = QString::fromUtf8(kItemAvulsa);
        // Both halves come from the same macro, so their columns line up as UNION ALL requires,
        // and the sort goes by position: ORDEM 1 puts the complemented invoice first, then the
        // returned ones by sequence number. The electronic record is joined loosely: without a key
        // refNFe is a single blank, and the state, year and month, CNPJ, series and number
        // identify the invoice instead. A series "001" becomes "1", as does one without digits.
        // The observation text starts with a blank, so several can be strung together.
        c->referenciadas = QString::fromUtf8(kReferenciadasAvulsa);
        // A stand-alone invoice is also an outgoing invoice with a customer, so the search of kind
        // "F" serves unchanged. The rural property that may stand in the addressee's columns is
        // not looked up here.
        c->busca = QString::fromUtf8(kBuscaNotaSaida);
        // Although its items are service items, the invoice itself is a row of NOTA_SAIDA like
        // those of "F", so both kinds share table and key column.
        c->tabelaLog = QStringLiteral("NOVRA_MAT.ARQUIVO_TEXTO_NFE");
        c->chaveLog = QStringLiteral("SEQUENCIAL_NOTA_SAIDA");
        return true;
    }
    // An outgoing invoice, since the goods leave the company, although its addressee is a
    // supplier. The return record NOTA_DEVOLUCAO links the two: the header, item, referenced
    // invoice and search statements all reach the supplier's side through it. In sqlInfCpl this
    // kind is accepted by one selection, the ICMS rules' observations, which reads product items
    // and the customer's state; the tax lines' texts are for "F" and "A".
    if (tpnf == QLatin1String("DE")) {
        // Return record and supplier are inner joins, so an invoice without them gives no row; the
        // supplier's entity is joined loosely and gives its registration, district, city code and
        // postal code. The customer is joined for one purpose: the shared transport columns fall
        // back to it when a carrier without a CNPJ goes with freight "F". Dropping that join would
        // break the statement. A supplier without a person type counts as "J", so tag "02" and 14
        // digits go together. Volumes, plate and weights come from the return record, but the
        // volumes' brand and the discount from the invoice.
        c->nota = QString::fromUtf8(kNotaDevolucaoEntrada);
        // The two item tables number their rows independently, so ORIGEM comes first in the sort
        // and keeps cattle before materials even when the ids overlap. UNION ALL keeps two lines
        // that happen to be equal; UNION would merge them and lose goods from the file. Quantity 3
        // at 100.555 gives 301.67, which is value and tax base alike, as these lines have no
        // reduction: 7% ICMS is 21.12. CRIA_TAG_O is "NAO" and there are no IPI columns, unlike
        // the items of "F" and "A".
        c->itens = QString::fromUtf8(kItemDevolucaoEntrada);
        // Here the referenced invoice was issued by the supplier, so state and CNPJ come from F,
        // not from the company as in NFE_REFERENCIA_PROPRIA; the columns the two share keep the
        // same names. The invoice numbers are gathered first with UNION and tested with IN, so an
        // entry invoice named by three cattle items and two materials is listed once. Items that
        // name no entry invoice add a Null to that list, which IN passes over without effect on
        // the others.
        c->referenciadas = QString::fromUtf8(kReferenciadasDevEntrada);
        // The return record is joined loosely here, in contrast to the header statement: an
        // outgoing invoice without one is left out there, yet is found here with its number and
        // series. The supplier's code and the first 40 characters of its name take the place the
        // customer has for "F" and "A".
        c->busca = QString::fromUtf8(kBuscaDevolucaoEntrada);
        // The table follows the direction of the goods, not the addressee: a return to a supplier
        // is still an outgoing invoice, keyed by SEQUENCIAL_NOTA_SAIDA.
        c->tabelaLog = QStringLiteral("NOVRA_MAT.ARQUIVO_TEXTO_NFE");
        c->chaveLog = QStringLiteral("SEQUENCIAL_NOTA_SAIDA");
        return true;
    }
    // The first of the entry kinds: from here on :SEQUENCIAL_NOTA and the CLAUSULA_IN list hold
    // entry invoice numbers. Passing an outgoing invoice's number under this kind could find an
    // unrelated entry invoice with the same number, as nothing in the statements tells them apart.
    // No referenced invoices are named, and the company is the issuer although the goods come in,
    // hence tpNF 0 with the company in the issuer's columns.
    if (tpnf == QLatin1String("ES")) {
        // The supplier's entity is preferred and the customer's used without one; an invoice with
        // neither gives no row, nor does one without supply items. The postal code expression is
        // used twice, for CEPdest and to find the city, so code, city and state come from the same
        // place; an unknown code leaves the city columns blank. The document model comes from the
        // entry category, "55" without one. Volumes are cut to whole numbers after adding: 10.5
        // and 2.25 units give "12". At a property the registration is completed as a producer's
        // ("P").
        c->nota = QString::fromUtf8(kNotaEntradaSuprimento);
        // Nothing is recalculated: values, bases and taxes are shown as stored with the item, so a
        // wrong amount has to be put right in ITEM_ENTRADA and not here. The reductions turn blank
        // at zero, while the other amounts show zeros. An operation nature stored with decimals is
        // cut to its whole part and then to four characters: 1101.02 gives "1101". The
        // configuration is reduced by MAX to exactly one row, even from an empty table, so joining
        // it on 1 = 1 neither multiplies nor drops items; without a setting CRIA_TAG_O is "NAO".
        c->itens = QString::fromUtf8(kItemEntradaSuprimento);
        // Kinds "ES", "EC" and "FE" share this search, which names the entity by its code, or by
        // its id without one. The entity is joined loosely, while the header statement requires
        // it: an entry invoice whose supplier and customer lack an entity is left out there but
        // can still be listed from here. The rural property is not considered, so the name is that
        // of the supplier or customer.
        c->busca = QString::fromUtf8(kBuscaNotaEntradaEntidade);
        // The entry kinds' table. Leaving the outgoing table's name here would pair entry numbers
        // with rows of unrelated outgoing invoices, since the two sequences are separate columns
        // of separate tables.
        c->tabelaLog = QStringLiteral("NOVRA_MAT.ARQUIVO_TEXTO_NFE_ENTRADA");
        // Matches the column the header statement returns as sequencial_nota for the entry kinds,
        // NE.SEQUENCIAL_NOTA_ENTRADA, so a value read from the header row can be used with this
        // column directly.
        c->chaveLog = QStringLiteral("SEQUENCIAL_NOTA_ENTRADA");
        // None of the five selections of sqlInfCpl accepts :TPNF "ES", so for this kind that
        // statement would give no rows. The header's own infCpl carries the texts instead: the
        // additional observations, closed with ". ", followed by the first 255 characters of the
        // invoice's observations. A selection added to sqlInfCpl for supply entries has to go
        // together with a change here. The flag is cleared for "ES" and "EC" and left as it came
        // for the other kinds.
        c->observacoes = false;
        return true;
    }
    // A customer's return comes in on an entry invoice of the company and points back to the
    // outgoing invoices it undoes. DEVOLUCAO_CLIENTE is the hub: it belongs to the entry invoice,
    // has one row per outgoing invoice in DEVOLUCAO_CLIENTE_NOTA, and the items hang below those
    // rows. This is the one entry kind here that names referenced invoices.
    if (tpnf == QLatin1String("DS")) {
        // The entry invoice needs a return record with at least one item under it, or it gives no
        // row. The customer is taken from the return record, then from the entry invoice. The
        // country uses -1 as a marker for "foreign but not recorded": a foreign customer without a
        // country code gives a blank, a domestic one 1058, and a recorded code is shown as it is.
        // The macro for the transport columns expects SQL text for plate and state, so "NULL" is
        // passed and both come out blank. The document model is fixed at "55".
        c->nota = QString::fromUtf8(kNotaDevolucaoSaida);
        // The ICMS rule is found by three keys together: the product's ICMS group, the region of
        // the customer's state and the outgoing invoice's category. Without a match the item
        // remains, with rate 0 and CST "40". 20 kg at 15.25 is 305.00; a reduction of 41.67%
        // leaves 177.91, and 12% gives 21.35, while PIS and COFINS use the 305.00. The CFOP is the
        // highest one among the entry invoice's tax lines, hence the same for its items. The items
        // are sorted by outgoing invoice row first, then by item.
        c->itens = QString::fromUtf8(kItemDevolucaoSaida);
        // Uses the macro of the stand-alone invoices with the outgoing invoice as R, so code
        // reading the referenced invoices finds the same columns for both kinds. ORDER BY 3 is the
        // position of CHAVE_REFERENCIA, here the outgoing invoice's sequence number; a column put
        // before it in the macro would change the sort without an error. The company E is joined
        // by the referenced invoice's own company, so a CNPJ given for a paper invoice is that of
        // its issuer.
        c->referenciadas = QString::fromUtf8(kReferenciadasDevSaida);
        // Finds the customer by the same preference as the header statement, return record first
        // and entry invoice second, so an invoice is listed under the addressee its file would
        // have had. The return record is joined loosely here, and an entry invoice without one is
        // still found.
        c->busca = QString::fromUtf8(kBuscaDevolucaoSaida);
        // Although the referenced invoices are outgoing ones, the invoice being written is the
        // entry one, and that decides table and key.
        c->tabelaLog = QStringLiteral("NOVRA_MAT.ARQUIVO_TEXTO_NFE_ENTRADA");
        c->chaveLog = QStringLiteral("SEQUENCIAL_NOTA_ENTRADA");
        return true;
    }
    // Shares with "ES" the header macro, the search and the entry table, but has its own property
    // table, item table and volumes. sqlInfCpl has no selection for it, and no referenced invoices
    // are set. ID_PROPRIEDADE_RURAL of the entry invoice is looked up in
    // NOVRA_COOP.PROPRIEDADE_RURAL here and in NOVRA_PEC.PROPRIEDADE_RURAL for "ES", so writing an
    // invoice under the other of these two kinds could give a different property's address for the
    // same number.
    if (tpnf == QLatin1String("EC")) {
        // Tag and document test the same condition, digits in the property's CNPJ, so they cannot
        // disagree: with digits it is "02" and 14 places, otherwise both follow the member's
        // entity. The name stays the member's in either case. The registration is the property's
        // INSCRICAO_ESTADUAL, else its INSCRICAO_PRODUTOR, completed for the state of the postal
        // code's city, or the property's own state when that city is unknown. The city columns
        // have no such fallback and turn blank. Reception lines are required: an invoice without
        // them gives no row.
        c->nota = QString::fromUtf8(kNotaCooperados);
        c->itens = QString::fromUtf8(kItemCooperados);
        // The member is reached through the supplier's entity, or the customer's, as in the header
        // statement. The property's CNPJ, which may replace the member's document in the file,
        // does not appear in this text.
        c->busca = QString::fromUtf8(kBuscaNotaEntradaEntidade);
        // Deliveries are stored as entry invoices like supply entries, so the same table and key
        // column apply.
        c->tabelaLog = QStringLiteral("NOVRA_MAT.ARQUIVO_TEXTO_NFE_ENTRADA");
        c->chaveLog = QStringLiteral("SEQUENCIAL_NOTA_ENTRADA");
        // As for "ES", no selection of sqlInfCpl accepts this kind, and the header's infCpl holds
        // the observations. This has to stay in step with the :TPNF tests there.
        c->observacoes = false;
        return true;
    }
    // Cattle purchases need more than the other kinds: two further statements, run with values
    // from the header row. That row therefore also carries ID_ACERTO, ID_ORDEM_COMPRA_GADO and
    // ID_PROPRIEDADE_RURAL, the names used as placeholders in `totalNfp` and `npr`, and its -1
    // stands for no property. Removing one of these columns from the header would leave those
    // statements without their values. `observacoes` is not cleared: sqlInfCpl has a selection of
    // its own for "FE", by operation nature.
    if (tpnf == QLatin1String("FE")) {
        // The access key is asked for with "EG" where the other entry kinds pass "E". Payment is
        // "2" without payment forms, "0" when their days add up to 0, else "1": forms of 0 and 30
        // days give "1". Plate, state and carrier are shown when the loads agree; a load without a
        // plate next to one with a plate counts as a difference and leaves a blank. Producer
        // invoices read "12", "12 e 15" for two and "12 a 20" for more, lowest and highest. The
        // addressee is the purchase order's owner, else the supplier's entity.
        c->nota = QString::fromUtf8(kNotaFaturamentoEntrada);
        // The header accepts an invoice with lines in either table, and this union reads both, so
        // the two have to be extended together. ORIGEM keeps the species lines ahead of the
        // description lines although each table has its own ids. A species line shows
        // ID_ESPECIE_GADO as its code; a description line shows its material's code, and the loose
        // join keeps a line without a material, with a blank code. A missing unit becomes "UN" and
        // a missing PIS or COFINS situation "07".
        c->itens = QString::fromUtf8(kItemFaturamentoEntrada);
        // This search goes by the supplier of the entry invoice. The header prefers the owner
        // named in the purchase order, so the name listed can differ from the addressee of the
        // file when cattle are bought from one and owned by another.
        c->busca = QString::fromUtf8(kBuscaNotaEntradaEntidade);
        // Gives one row even without producer invoices, as it is a total without grouping; its
        // text is then Null, so test the value and not the presence of a row. Totals of 1500 and
        // 2300.50 read "Total NFP.: 3.800,50;". DISTINCT includes the invoice's id, so one reached
        // twice counts once, while two invoices of equal value both count. With the header's -1
        // for no property, the invoices that name no property are the ones that match. The entry
        // invoice is joined as a condition: if it is missing, there is nothing to add up.
        c->totalNfp = QString::fromUtf8(kTotalNFP);
        // One row per promissory note of the settlement, none without them, in contrast to
        // `totalNfp`. Each text starts with a blank and ends with a semicolon, so they can be
        // appended to one another: a note of 10000 begins " Vlr.: 10.000,00 Venc.: " and goes on
        // with its due date. Notes due on the same day are sorted by id, which keeps the text the
        // same from one run to the next. A note without a due date still comes, with nothing
        // between the label and the semicolon.
        c->npr = QString::fromUtf8(kNPR);
        // The settlement has a table of its own, but the file belongs to the entry invoice, so the
        // purchases use the entry table like "ES", "DS" and "EC".
        c->tabelaLog = QStringLiteral("NOVRA_MAT.ARQUIVO_TEXTO_NFE_ENTRADA");
        c->chaveLog = QStringLiteral("SEQUENCIAL_NOTA_ENTRADA");
        return true;
    }
    // An unknown kind leaves `c` exactly as it came, since each branch writes after its own
    // comparison has matched. The caller has to test the result before running the statements,
    // which may be empty or belong to an earlier kind.
    return false;
}

// `notaSaida` is SQL text put into the statement, not a value to bind: a column, a placeholder or
// a selection in its own parentheses, as sqlRelatorio passes. The "%1" must stay the one numbered
// marker in the macro's text, or arg() would fill another place. The result is a selection in
// parentheses, usable as a column. Taking MAX without grouping makes it give exactly one value: an
// invoice that is Null or not found, or that has no payment condition, gives 0. The order's
// condition wins over the invoice's own.
QString sqlFormaPagamento(const QString &notaSaida)
{
    // The same expression as the header query's, over the caller's invoice.
    return QString::fromUtf8(NFE_FORMA_PAGAMENTO("%1")).arg(notaSaida);
}

// The report's rows, one selection for invoices of both directions. It works on the electronic
// invoices' ids, read from CLAUSULA_IN under CHAVE 2, while the header statements read invoice
// sequence numbers under CHAVE 1; the two lists can therefore exist side by side, but must not be
// mixed up. The values come from the view of the stored NF-e, not from the sales or purchase
// tables, except for the payment form, which the view's columns used here do not give.
QString sqlRelatorio()
{
    // The payment type is worked out in B per electronic invoice, through its lowest outgoing
    // invoice number, so an invoice linked to several stays one row. An entry invoice has no
    // outgoing one, which gives type 0 and so "PAGAMENTO A VISTA"; types other than 0 and 1 read
    // "OUTROS". Document type 0 becomes TIPO_NOTA 2 and others 1, and the freight mode is raised
    // by one: 0 becomes 1. The "%1" is replaced by sqlFormaPagamento's text, so a new percent sign
    // followed by a digit would be taken for a marker.
    return QStringLiteral("SELECT /*PRG #8110*/ V.ID_NOTA ID_NOTA_FISCAL, V.NNF_B08 NUMERO_DOCUMENTO, V.SERIE_B07 SERIE, V.ID_A03 CHAVE,\n"
                          "       CASE WHEN V.TIPO_DOCUMENTO = 0 THEN 2 ELSE 1 END TIPO_NOTA, LPAD(TO_CHAR(V.ID_NOTA), 8, '0') NOTA_SAIDA,\n"
                          "       'FONE: ' || NVL(V.FONE_C16, '') FONE_EMITENTE, V.XNOME_C03 EMITENTE, NOVRA.FORMATA_CNPJ(V.EMIT_DOCUMENTO) CNPJ_EMITENTE,\n"
                          "       V.XLGR_C06 || ', ' || NVL(V.NRO_C07, 'SN') || ' - ' || NVL(V.XBAIRRO_C09, '') ENDERECO_EMITENTE,\n"
                          "       NVL(V.XMUN_C11, '') || ' - ' || NVL(V.UF_C12, '') || ' CEP ' || NVL(V.CEP_C13, '') CIDADE_EMITENTE,\n"
                          "       V.NATOP, V.XNOME_E04 DESTINATARIO, NOVRA.FORMATA_CNPJ(NVL(V.CNPJ_E02, V.CPF_E03)) CNPJ_DESTINATARIO,\n"
                          "       NVL(V.XLGR_E06, '') || ', ' || NVL(V.NRO_E07, 'SN') ENDERECO_DESTINATARIO, V.XMUN_E11 CIDADE_DESTINATARIO, V.UF_E12 UF_DESTINATARIO,\n"
                          "       V.XNOME_X06 TRANSPORTADORA, NOVRA.FORMATA_CNPJ(NVL(V.CNPJ_X04, V.CPF_X05)) CNPJ_TRANSPORTADORA,\n"
                          "       TO_CHAR(SYSDATE, 'HH24:MI') HORA,\n"
                          "       CASE B.FORMA_PAGAMENTO WHEN 0 THEN 'PAGAMENTO A VISTA' WHEN 1 THEN 'PAGAMENTO A PRAZO' ELSE 'OUTROS' END PAGAMENTO,\n"
                          "       TO_DATE(V.DEMI, 'YYYY-MM-DD') DATA_EMISSAO, V.DATA_SAIDA_ENTRADA DATA_SAIDA, V.MODFRETE_X02 + 1 MODALIDADE_FRETE,\n"
                          "       V.VBC_W03, V.VICMS_W04, V.VBCST_W05, V.VST_W06, V.VPROD, V.VFRETE_W08, V.VDESC_W10, V.VIPI_W12, V.VNF, V.INFCPL\n"
                          "  FROM NOVRA_NFE.VW_NFE2 V\n"
                          "  JOIN (SELECT NF.ID_NOTA_FISCAL, %1 FORMA_PAGAMENTO FROM NOVRA_NFE.NOTA_FISCAL NF\n"
                          "         WHERE NF.ID_NOTA_FISCAL IN (SELECT NUMERO FROM NOVRA.CLAUSULA_IN WHERE CHAVE = 2)) B ON B.ID_NOTA_FISCAL = V.ID_NOTA\n"
                          " ORDER BY V.SERIE_B07, V.NNF_B08")
        .arg(sqlFormaPagamento(QStringLiteral("(SELECT MIN(N2.SEQUENCIAL_NOTA_SAIDA) FROM NOVRA_MAT.NOTA_SAIDA N2 WHERE N2.ID_NOTA_FISCAL = NF.ID_NOTA_FISCAL)")));
}

// The export settings of one company, given as :EMPRESA. The header statements join the same table
// for their own columns, so a changed environment affects both the settings read here and the
// invoices those statements let through.
QString sqlParametros()
{
    // The values come as stored, without the defaults of the header statements: an unset
    // environment is Null here and counts as 2 there, so the caller has to settle on the same
    // default. A company without a parameter row gives no row at all, while the headers still work
    // for it through their loose join. Address and port are trimmed, and on Oracle one made up of
    // blanks becomes Null. The port is turned into text, so it can be read like the address.
    return QStringLiteral("SELECT /*PRG #8110*/ PASTA_DESTINO_NFE, IDENTIFICACAO_AMBIENTE_NFE, TRIM(IP_NFE) IP_NFE, TRIM(TO_CHAR(PORTA_NFE)) PORTA_NFE,\n"
                          "       TIPO_EMISSOR, IMPRIME_DANFE_CONFERENCIA\n"
                          "  FROM NOVRA_VEN.PARAMETROS WHERE CODIGO_EMPRESA = :EMPRESA");
}

QString sqlInfCpl()
{
    // Five selections, each for its kinds: the ICMS given off a sale to a public body ("F"), the
    // tax lines of ICMS, PIS and COFINS ("F", "A"), the ICMS rules' observations of the items'
    // products for the customer's state ("F", "A", "DE"; a stand-alone invoice's items are its service items),
    // those of the outgoing invoices a customer's return refers to ("DS"), and the one of a cattle
    // purchase's operation nature ("FE").
    return QString::fromUtf8(R"SQL(SELECT /*PRG #8111*/ 1 ORDEM, 0 SUBORDEM, 'VALOR DO ICMS DESCONTADO R$ ' || )SQL" NFE_VALOR_BR("SUM(ROUND(ROUND(NVL(I.VALOR_TOTAL, 0) - NVL(I.VALOR_TOTAL, 0) * NVL(I.ALIQUOTA_REDUCAO, 0) / 100, 2) * NVL(I.ALIQUOTA_ICMS, 0) / 100, 2))") R"SQL( OBSERVACAO
  FROM NOVRA_MAT.NOTA_SAIDA NS
  JOIN NOVRA_VEN.CATEGORIA_PEDIDO CP ON CP.SEQUENCIAL_CATEGORIA_PEDIDO = NVL(NS.SEQUENCIAL_CATEGORIA_PEDIDO, (SELECT PC.SEQUENCIAL_CATEGORIA_PEDIDO FROM NOVRA_VEN.PEDIDO PC WHERE PC.SEQUENCIAL_PEDIDO = NS.SEQUENCIAL_PEDIDO))
  JOIN NOVRA_VEN.ITEM_SAIDA_PRODUTO I ON I.SEQUENCIAL_NOTA_SAIDA = NS.SEQUENCIAL_NOTA_SAIDA
 WHERE NS.SEQUENCIAL_NOTA_SAIDA = :SEQUENCIAL_NOTA AND NS.CODIGO_EMPRESA = :CODIGO_EMPRESA AND :TPNF = 'F' AND CP.VENDA_ORGAO_PUBLICO = 1
 GROUP BY NS.SEQUENCIAL_NOTA_SAIDA
UNION ALL
SELECT 2 ORDEM, T.ID_TRIBUTACAO_SAIDA SUBORDEM,
       'Nat. Op.: ' || TO_CHAR(T.CODIGO_NATUREZA_OPERACAO) || ' Base Calc. Prod.: ' || )SQL" NFE_VALOR_BR("NVL(T.BASE_CALCULO, 0)") R"SQL(
       || ' Valor ' || CASE T.TIPO_IMPOSTO WHEN 1 THEN 'ICMS' WHEN 3 THEN 'PIS' ELSE 'COFINS' END || ' Prod.: ' || )SQL" NFE_VALOR_BR("NVL(T.IMPOSTO_DEBITADO, 0)") R"SQL(
       || ' Aliq.: ' || )SQL" NFE_VALOR_BR("NVL(T.ALIQUOTA, 0)") R"SQL( || ' ' || NVL(SUBSTR(T.OBSERVACOES, 1, 20), '') || '; ' OBSERVACAO
  FROM NOVRA_FIS.TRIBUTACAO_SAIDA T
  JOIN NOVRA_MAT.NOTA_SAIDA NS ON NS.SEQUENCIAL_NOTA_SAIDA = T.SEQUENCIAL_NOTA_SAIDA
  LEFT JOIN NOVRA_VEN.CATEGORIA_PEDIDO CP ON CP.SEQUENCIAL_CATEGORIA_PEDIDO = NVL(NS.SEQUENCIAL_CATEGORIA_PEDIDO, (SELECT PC.SEQUENCIAL_CATEGORIA_PEDIDO FROM NOVRA_VEN.PEDIDO PC WHERE PC.SEQUENCIAL_PEDIDO = NS.SEQUENCIAL_PEDIDO))
 WHERE T.SEQUENCIAL_NOTA_SAIDA = :SEQUENCIAL_NOTA AND NS.CODIGO_EMPRESA = :CODIGO_EMPRESA AND :TPNF IN ('F', 'A')
   AND T.TIPO_IMPOSTO IN (1, 3, 4) AND T.TIPO_TRIBUTACAO = 1
   AND NVL(CP.COBRA_ICMS_FRETE, 0) <> 1 AND NVL(CP.SEROSA, 0) <> 1
UNION ALL
SELECT 3 ORDEM, MIN(IG.ID_ITEM_GRUPO_ICMS) SUBORDEM, IG.OBSERVACAO
  FROM (SELECT IP.SEQUENCIAL_NOTA_SAIDA, IP.SEQUENCIAL_PRODUTO FROM NOVRA_VEN.ITEM_SAIDA_PRODUTO IP WHERE :TPNF <> 'A'
        UNION ALL
        SELECT IS2.SEQUENCIAL_NOTA_SAIDA, IS2.SEQUENCIAL_PRODUTO FROM NOVRA_MAT.ITEM_NOTA_SERVICO IS2 WHERE :TPNF = 'A') I
  JOIN NOVRA_MAT.NOTA_SAIDA NS ON NS.SEQUENCIAL_NOTA_SAIDA = I.SEQUENCIAL_NOTA_SAIDA
  JOIN NOVRA_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO
  JOIN NOVRA_FIN.CLIENTE C ON C.CODIGO_CLIENTE = NS.CODIGO_CLIENTE
  JOIN NOVRA_MAT.ESTADO UF ON UF.UF = C.UF
  JOIN NOVRA_VEN.ITEM_GRUPO_ICMS IG ON IG.SEQUENCIAL_GRUPO_ICMS = PR.SEQUENCIAL_GRUPO_ICMS
                                   AND IG.SEQUENCIAL_CATEGORIA_PEDIDO = NVL(NS.SEQUENCIAL_CATEGORIA_PEDIDO, (SELECT PC.SEQUENCIAL_CATEGORIA_PEDIDO FROM NOVRA_VEN.PEDIDO PC WHERE PC.SEQUENCIAL_PEDIDO = NS.SEQUENCIAL_PEDIDO))
                                   AND IG.DESTINO = UF.CODIGO_REGIAO_UF
 WHERE I.SEQUENCIAL_NOTA_SAIDA = :SEQUENCIAL_NOTA AND NS.CODIGO_EMPRESA = :CODIGO_EMPRESA AND :TPNF IN ('F', 'A', 'DE')
   AND TRIM(IG.OBSERVACAO) IS NOT NULL
 GROUP BY IG.OBSERVACAO
UNION ALL
SELECT 5 ORDEM, MIN(IG.ID_ITEM_GRUPO_ICMS) SUBORDEM, IG.OBSERVACAO
  FROM NOVRA_VEN.DEVOLUCAO_CLIENTE DC
  JOIN NOVRA_MAT.NOTA_ENTRADA NE ON NE.SEQUENCIAL_NOTA_ENTRADA = DC.SEQUENCIAL_NOTA_ENTRADA
  JOIN NOVRA_VEN.DEVOLUCAO_CLIENTE_NOTA DN ON DN.ID_DEVOLUCAO_CLIENTE = DC.ID_DEVOLUCAO_CLIENTE
  JOIN NOVRA_MAT.NOTA_SAIDA NS ON NS.SEQUENCIAL_NOTA_SAIDA = DN.SEQUENCIAL_NOTA_SAIDA
  JOIN NOVRA_VEN.ITEM_SAIDA_PRODUTO IP ON IP.SEQUENCIAL_NOTA_SAIDA = NS.SEQUENCIAL_NOTA_SAIDA
  JOIN NOVRA_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = IP.SEQUENCIAL_PRODUTO
  JOIN NOVRA_FIN.CLIENTE C ON C.CODIGO_CLIENTE = NS.CODIGO_CLIENTE
  JOIN NOVRA_MAT.ESTADO UF ON UF.UF = C.UF
  JOIN NOVRA_VEN.ITEM_GRUPO_ICMS IG ON IG.SEQUENCIAL_GRUPO_ICMS = PR.SEQUENCIAL_GRUPO_ICMS
                                   AND IG.SEQUENCIAL_CATEGORIA_PEDIDO = NVL(NS.SEQUENCIAL_CATEGORIA_PEDIDO, (SELECT PC.SEQUENCIAL_CATEGORIA_PEDIDO FROM NOVRA_VEN.PEDIDO PC WHERE PC.SEQUENCIAL_PEDIDO = NS.SEQUENCIAL_PEDIDO))
                                   AND IG.DESTINO = UF.CODIGO_REGIAO_UF
 WHERE DC.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA AND NE.CODIGO_EMPRESA = :CODIGO_EMPRESA AND :TPNF = 'DS'
   AND TRIM(IG.OBSERVACAO) IS NOT NULL
 GROUP BY IG.OBSERVACAO
UNION ALL
SELECT 4 ORDEM, MIN(IG.ID_ITEM_GRUPO_ICMS) SUBORDEM, IG.OBSERVACAO || '; ' OBSERVACAO
  FROM NOVRA_MAT.NOTA_ENTRADA NE
  JOIN NOVRA_VEN.ITEM_GRUPO_ICMS_NATUREZA GN ON GN.CODIGO_NATUREZA_OPERACAO = (SELECT MAX(TE.CODIGO_NATUREZA_OPERACAO) FROM NOVRA_MAT.TRIBUTACAO_ENTRADA TE
                                                                              WHERE TE.SEQUENCIAL_NOTA_ENTRADA = NE.SEQUENCIAL_NOTA_ENTRADA)
  JOIN NOVRA_VEN.ITEM_GRUPO_ICMS IG ON IG.ID_ITEM_GRUPO_ICMS = GN.ID_ITEM_GRUPO_ICMS
 WHERE NE.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA AND NE.CODIGO_EMPRESA = :CODIGO_EMPRESA AND :TPNF = 'FE'
   AND TRIM(IG.OBSERVACAO) IS NOT NULL
 GROUP BY IG.OBSERVACAO
 ORDER BY 1, 2)SQL");
}

// The receivables of one outgoing invoice, one row per title, with the invoice-wide amounts
// repeated on each row so that they can be read from the first. :NFAT is returned as text next to
// them without being used as a condition. The money columns are formatted as in the header
// statements. An invoice without titles gives no rows. Entry invoices do not fit: :SEQUENCIAL_NOTA
// is compared with NOTA_SAIDA.
QString sqlTitulo()
{
    // A title is linked by the invoice, or by the order when the link names no invoice. Its value
    // is multiplied by the index at its issue date, by 1 without one, and rounded before adding
    // up, so VOrig equals the sum of the VDup shown. One title of 1000.00 with 2% discount gives
    // VDesc "20.00" and VLiq "980.00"; without discount VDesc is blank. The NVL around COMPOSICAO
    // keeps titles without a representative, as Null <> 'R' would drop them. DVenc may show the
    // former due date ("O"), but the sort uses the current one.
    return QString::fromUtf8(R"SQL(SELECT /*PRG #8111*/ B.*,
       TO_CHAR(:NFAT) NFAT,
       TO_CHAR(B.ORIGINAL, 'FM999999999999990.00') VOrig,
       CASE WHEN B.DESCONTO_TOTAL = 0 THEN ' ' ELSE TO_CHAR(B.DESCONTO_TOTAL, 'FM999999999999990.00') END VDesc,
       TO_CHAR(B.ORIGINAL - B.DESCONTO_TOTAL, 'FM999999999999990.00') VLiq
  FROM (SELECT A.*, SUM(A.VALOR_INDEXADO) OVER () ORIGINAL,
               ROUND(SUM(A.VALOR_INDEXADO) OVER () * SUM(A.PERCENTUAL_DESCONTO) OVER () / 100, 2) DESCONTO_TOTAL
          FROM (SELECT TR.SEQUENCIAL_TITULO_RECEBER,
                       ROUND(NVL(TR.VALOR, 0) * NVL(NOVRA_FIN.VALOR_INDICE(TR.CODIGO_INDICE, TR.DATA_EMISSAO), 1), 2) VALOR_INDEXADO,
                       NVL(TR.DESCONTO, 0) PERCENTUAL_DESCONTO,
                       NVL(TR.NUMERO_TITULO, ' ') NDup,
                       NVL(TO_CHAR(CASE WHEN EC.IMPRESSAO_VENCIMENTO_FAT = 'O' THEN TR.DATA_VENCIMENTO_ORIGINAL ELSE TR.DATA_VENCIMENTO END,
                                   'YYYY-MM-DD'), ' ') DVenc,
                       TO_CHAR(ROUND(NVL(TR.VALOR, 0) * NVL(NOVRA_FIN.VALOR_INDICE(TR.CODIGO_INDICE, TR.DATA_EMISSAO), 1), 2),
                               'FM999999999999990.00') VDup,
                       TR.DATA_VENCIMENTO VENCIMENTO
                  FROM NOVRA_MAT.NOTA_SAIDA NS
                  JOIN NOVRA_FIN.RELACIONAMENTO_TITULO_RECEBER RT
                    ON RT.SEQUENCIAL_NOTA_SAIDA = NS.SEQUENCIAL_NOTA_SAIDA
                    OR (RT.SEQUENCIAL_NOTA_SAIDA IS NULL AND RT.SEQUENCIAL_PEDIDO = NS.SEQUENCIAL_PEDIDO)
                  JOIN NOVRA_FIN.TITULO_RECEBER TR ON TR.SEQUENCIAL_TITULO_RECEBER = RT.SEQUENCIAL_TITULO_RECEBER
                  LEFT JOIN NOVRA_FIN.ESPECIE_COBRANCA EC ON EC.ID_ESPECIE_COBRANCA = TR.ID_ESPECIE_COBRANCA
                  LEFT JOIN NOVRA_VEN.REPRESENTANTE RP ON RP.CODIGO_REPRESENTANTE = TR.CODIGO_REPRESENTANTE
                  LEFT JOIN NOVRA_FIN.TIPO_COMISSAO TC ON TC.ID_TIPO_COMISSAO = RP.ID_TIPO_COMISSAO
                 WHERE NS.SEQUENCIAL_NOTA_SAIDA = :SEQUENCIAL_NOTA AND NVL(TC.COMPOSICAO, ' ') <> 'R') A) B
 ORDER BY B.VENCIMENTO, B.NDup, B.SEQUENCIAL_TITULO_RECEBER)SQL");
}

}  // namespace nfe_txt
