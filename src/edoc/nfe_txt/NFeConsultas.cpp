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
    "               CASE WHEN VP.EXIBE_VALOR_FRETE_NFE = 0 THEN ' ' ELSE TO_CHAR(NVL(NS.VALOR_FRETE, 0), 'FM999999999999990.00') END vFrete,\n" \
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
               || CASE WHEN NVL(NS.VALOR_FRETE, 0) > 0 AND VP.EXIBE_VALOR_FRETE_NFE = 1
                       THEN 'Valor frete: ' || )SQL" NFE_VALOR_BR("NS.VALOR_FRETE") R"SQL( || '. ' ELSE '' END
               || CASE WHEN NVL(NS.VALOR_FRETE, 0) > 0 AND VP.IMPRIME_ICMS_FRETE_NOTA = 1
                       THEN ' Base Cálculo Frete: ' || )SQL" NFE_VALOR_BR("NS.VALOR_FRETE") R"SQL(
                            || ' Valor ICMS frete: ' || )SQL" NFE_VALOR_BR("ROUND(NS.VALOR_FRETE * NVL(NS.ALIQUOTA_FRETE, 0) / 100, 2)") R"SQL(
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
                       '3' modBC,
                       TO_CHAR(NVL(I.ALIQUOTA_ICMS, 0), 'FM99990.00') pICMS,
                       ' ' modBCST, ' ' pMVast, ' ' pRedBCST, ' ' vBCST, ' ' pICMSST, ' ' vICMSST,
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
               )SQL" NFE_SEM_QUEBRAS("CASE WHEN NVL(NS.VALOR_FRETE, 0) > 0 AND VP.EXIBE_VALOR_FRETE_NFE = 1 "
                       "THEN 'Vlr frete: ' || " NFE_VALOR_BR("NS.VALOR_FRETE") " || '. ' ELSE '' END "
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

// One returned item table of a return: the item's own description, classification, unit,
// quantity, price, CFOP and taxation.
#define NFE_ITEM_DEVOLUCAO(origem, tabela, produto, juncao)                                                                        \
    "SELECT " origem " ORIGEM, I.ID_ITEM_NOTA_DEVOLUCAO, NVL(I.QUANTIDADE, 0) QUANTIDADE_ITEM,\n"                                  \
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
    "  FROM " tabela " I\n"                                                                                                          \
    "  JOIN NOVRA_MAT.NOTA_DEVOLUCAO ND ON ND.SEQUENCIAL_NOTA_DEVOLUCAO = I.SEQUENCIAL_NOTA_DEVOLUCAO\n" juncao                   \
    " WHERE ND.SEQUENCIAL_NOTA_SAIDA = :SEQUENCIAL_NOTA\n"

// Kind "DE": the returned cattle items, then the material items.
const char *kItemDevolucaoEntrada = R"SQL(SELECT /*PRG #8111*/ B.*,
       TO_CHAR(B.QUANTIDADE_ITEM, 'FM99999999990.0000') qCom,
       TO_CHAR(B.QUANTIDADE_ITEM, 'FM99999999990.0000') qTrib,
       TO_CHAR(B.VALOR_ITEM, 'FM999999999999990.00') vProd,
       TO_CHAR(B.VALOR_ITEM, 'FM999999999999990.00') vBC,
       TO_CHAR(ROUND(B.VALOR_ITEM * B.ALIQUOTA_ITEM / 100, 2), 'FM999999999999990.00') vICMS,
       TO_CHAR(B.VALOR_ITEM, 'FM999999999999990.00') vBC_PIS,
       TO_CHAR(ROUND(B.VALOR_ITEM * B.ALIQUOTA_PIS_ITEM / 100, 2), 'FM999999999999990.00') vPIS,
       TO_CHAR(ROUND(B.VALOR_ITEM * B.ALIQUOTA_PIS_ITEM / 100, 2), 'FM99999999990.0000') vAliqProd,
       TO_CHAR(B.QUANTIDADE_ITEM, 'FM99999999990.0000') qBCProd,
       TO_CHAR(B.VALOR_ITEM, 'FM999999999999990.00') vBC_COFINS,
       TO_CHAR(ROUND(B.VALOR_ITEM * B.ALIQUOTA_COFINS_ITEM / 100, 2), 'FM999999999999990.00') vCOFINS,
       TO_CHAR(ROUND(B.VALOR_ITEM * B.ALIQUOTA_COFINS_ITEM / 100, 2), 'FM99999999990.0000') vAliqProd_COFINS,
       TO_CHAR(B.QUANTIDADE_ITEM, 'FM99999999990.0000') qBCProd_COFINS
  FROM ()SQL" NFE_ITEM_DEVOLUCAO("1", "NOVRA_PEC.ITEM_NOTA_DEVOLUCAO", "I.ID_ESPECIE_GADO", "")
    "UNION ALL\n"
    NFE_ITEM_DEVOLUCAO("2", "NOVRA_MAT.ITEM_NOTA_DEVOLUCAO", "M.CODIGO_MATERIAL", "  LEFT JOIN NOVRA_MAT.MATERIAL M ON M.ID_MATERIAL = I.ID_MATERIAL\n")
    R"SQL() B
 ORDER BY B.ORIGEM, B.ID_ITEM_NOTA_DEVOLUCAO)SQL";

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

const char *kBuscaNotaSaida = R"SQL(SELECT /*PRG #8110*/ LPAD(TO_CHAR(NS.NOTA_SAIDA), 9, '0') NOTA, LPAD(NVL(NS.SERIE, ''), 3, '0') SERIE,
       TO_CHAR(C.CODIGO_CLIENTE) || ' - ' || SUBSTR(C.RAZAO_SOCIAL, 1, 40) DESTINATARIO
  FROM NOVRA_MAT.NOTA_SAIDA NS
  LEFT JOIN NOVRA_FIN.CLIENTE C ON C.CODIGO_CLIENTE = NS.CODIGO_CLIENTE
 WHERE NS.SEQUENCIAL_NOTA_SAIDA = :SEQUENCIAL_NOTA)SQL";

}  // namespace

bool consultasDoTipo(const QString &tpnf, ConsultasTipo *c)
{
    if (tpnf == QLatin1String("F")) {
        c->nota = QString::fromUtf8(kNotaFaturamento);
        c->itens = QString::fromUtf8(kItemFaturamento);
        c->busca = QString::fromUtf8(kBuscaNotaSaida);
        c->tabelaLog = QStringLiteral("NOVRA_MAT.ARQUIVO_TEXTO_NFE");
        c->chaveLog = QStringLiteral("SEQUENCIAL_NOTA_SAIDA");
        return true;
    }
    if (tpnf == QLatin1String("A")) {
        c->nota = QString::fromUtf8(kNotaAvulsa);
        c->itens = QString::fromUtf8(kItemAvulsa);
        c->referenciadas = QString::fromUtf8(kReferenciadasAvulsa);
        c->busca = QString::fromUtf8(kBuscaNotaSaida);
        c->tabelaLog = QStringLiteral("NOVRA_MAT.ARQUIVO_TEXTO_NFE");
        c->chaveLog = QStringLiteral("SEQUENCIAL_NOTA_SAIDA");
        return true;
    }
    if (tpnf == QLatin1String("DE")) {
        c->nota = QString::fromUtf8(kNotaDevolucaoEntrada);
        c->itens = QString::fromUtf8(kItemDevolucaoEntrada);
        c->referenciadas = QString::fromUtf8(kReferenciadasDevEntrada);
        c->busca = QString::fromUtf8(kBuscaDevolucaoEntrada);
        c->tabelaLog = QStringLiteral("NOVRA_MAT.ARQUIVO_TEXTO_NFE");
        c->chaveLog = QStringLiteral("SEQUENCIAL_NOTA_SAIDA");
        return true;
    }
    return false;
}

QString sqlFormaPagamento(const QString &notaSaida)
{
    // The same expression as the header query's, over the caller's invoice.
    return QString::fromUtf8(NFE_FORMA_PAGAMENTO("%1")).arg(notaSaida);
}

QString sqlRelatorio()
{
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

QString sqlParametros()
{
    return QStringLiteral("SELECT /*PRG #8110*/ PASTA_DESTINO_NFE, IDENTIFICACAO_AMBIENTE_NFE, TRIM(IP_NFE) IP_NFE, TRIM(TO_CHAR(PORTA_NFE)) PORTA_NFE,\n"
                          "       TIPO_EMISSOR, IMPRIME_DANFE_CONFERENCIA\n"
                          "  FROM NOVRA_VEN.PARAMETROS WHERE CODIGO_EMPRESA = :EMPRESA");
}

QString sqlInfCpl()
{
    // Five selections, each for its kinds: the ICMS given off a sale to a public body ("F"), the
    // tax lines of ICMS, PIS and COFINS ("F", "A"), the ICMS rules' observations of the items'
    // products for the customer's state ("F", "A", "DE"; a stand-alone invoice's items are its service items).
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
 ORDER BY 1, 2)SQL");
}

QString sqlTitulo()
{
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
                  LEFT JOIN NOVRA_VEN.TIPO_COMISSAO TC ON TC.ID_TIPO_COMISSAO = RP.ID_TIPO_COMISSAO
                 WHERE NS.SEQUENCIAL_NOTA_SAIDA = :SEQUENCIAL_NOTA AND NVL(TC.COMPOSICAO, ' ') <> 'R') A) B
 ORDER BY B.VENCIMENTO, B.NDup, B.SEQUENCIAL_TITULO_RECEBER)SQL");
}

}  // namespace nfe_txt
