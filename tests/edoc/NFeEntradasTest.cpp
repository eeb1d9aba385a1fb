// The NF-e generator's entry kinds. Supply entries ("ES"): the entity of the supplier or customer
// as addressee (at the rural property the invoice names), the items of materials with their own
// taxation, the ICMS totals of the entry functions and the credited tax lines, the carrier alone,
// the text logged per entry invoice and updated on a second export, the invoices left out listed
// with the entity. The expected texts are written here from the layout record by record, each
// field from the fixture's rows as the layout names its source for the kind. Customers' returns
// ("DS"): the customer as addressee, the returned items by the product's ICMS rule, the outgoing
// invoices returned referenced by key or as paper invoices under their label. Cooperative
// deliveries ("EC"): the member at the cooperative's rural property, by its CNPJ or the member's
// document, each milk reception line followed by its composition lines. Cattle purchases ("FE"):
// the producer at the property, the settlement's amounts, the producer invoices and promissory
// notes in the observations, the loads' carrier, plate and weights.
#include "ChaveAcessoCasos.h"
#include "ModuleFixture.h"
#include "NFeTextoTestSupport.h"
#include "ScriptedModal.h"

#include "db/DatabaseError.h"
#include "edoc/nfe_txt/U_NFe.h"
#include "edoc/nfe_txt/U_NFe_Msg.h"
#include "module/U_NOVRA.h"
#include "vcl/Forms.h"

#include <QDir>
#include <QFile>
#include <QTableWidget>
#include <QTemporaryDir>

namespace {

using nfe_texto_teste::registro;
using nfe_texto_teste::registrosDe;

const char *kRows[] = {
    "INSERT INTO NOVRA_MAT.ESTADO (UF, NOME, CODIGO_REGIAO_UF) VALUES ('TO', 'Tocantins', 17)",
    "INSERT INTO NOVRA_FIN.CIDADE (ID_CIDADE, DESCRICAO, UF, CODIGO_MUNICIPIO_IBGE) VALUES (64001, 'ARAGUAINA', 'TO', 1702109)",
    "INSERT INTO NOVRA_FIN.CEP (CEP, LOGRADOURO, CODIGO_CIDADE) VALUES ('77800-000', 'Rodovia BR-153', 64001)",
    "INSERT INTO NOVRA_FIN.CIDADE (ID_CIDADE, DESCRICAO, UF, CODIGO_MUNICIPIO_IBGE) VALUES (52001, 'GOIÂNIA', 'GO', 5208707)",
    "INSERT INTO NOVRA_FIN.CEP (CEP, LOGRADOURO, CODIGO_CIDADE) VALUES ('74000-000', 'Av. Anhanguera', 52001)",
    "INSERT INTO NOVRA_FIN.CIDADE (ID_CIDADE, DESCRICAO, UF, CODIGO_MUNICIPIO_IBGE) VALUES (64002, 'GURUPI', 'TO', 1709500)",
    "INSERT INTO NOVRA_FIN.CEP (CEP, LOGRADOURO, CODIGO_CIDADE) VALUES ('77401-500', 'Zona Rural', 64002)",
    "INSERT INTO NOVRA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, NOME_FANTASIA, CNPJ, INSCRICAO_ESTADUAL, UF, CEP, ENDERECO, NUMERO, BAIRRO, "
    "FONE, TIPO_PESSOA, RAMO_ATIVIDADE) VALUES (1, 'Frigorífico Boi Dourado Ltda', 'Boi Dourado', '11.222.333/0001-81', '29.000.001-0', 'TO', "
    "'77800-000', 'Rodovia BR-153', 'km 5', 'Setor Industrial', '(63) 3411-0000', 'J', 'FRIG')",
    // A second company without a postal code: its invoices are left out.
    "INSERT INTO NOVRA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, CNPJ, UF, TIPO_PESSOA) VALUES (2, 'Filial', '11.222.333/0002-62', 'TO', 'J')",
    "INSERT INTO NOVRA_MAT.NATUREZA_OPERACAO (TIPO_NATUREZA, CODIGO_NATUREZA_OPERACAO, DESCRICAO) VALUES ('E', 1102, 'Compra para comercialização')",
    // The supplier 60 of entity 61, a legal person of Goiânia; the carrier 8 of entity 81.
    "INSERT INTO NOVRA_VEN.ENTIDADE (ID_ENTIDADE, CODIGO_ENTIDADE, NOME, TIPO_ENTIDADE, CNPJ_CPF, INSCRICAO_ESTADUAL, ENDERECO, NUMERO, BAIRRO, CEP, FONE) "
    "VALUES (61, 610, 'Casa do Pecuarista Comércio de Insumos Agropecuários Ltda - Matriz Goiânia', 'J', '07.526.557/0001-00', '7654321', "
    "'Av. Anhanguera', '1500', 'Setor Central', '74000-000', '(62) 3224-5566')",
    "INSERT INTO NOVRA_MAT.FORNECEDOR (CODIGO_FORNECEDOR, RAZAO_SOCIAL, ID_ENTIDADE) VALUES (60, 'Casa do Pecuarista', 61)",
    "INSERT INTO NOVRA_VEN.ENTIDADE (ID_ENTIDADE, NOME, TIPO_ENTIDADE, CNPJ_CPF) VALUES (81, 'Transportes Cerrado Ltda', 'J', '04.252.011/0001-10')",
    "INSERT INTO NOVRA_VEN.TRANSPORTADORA (SEQUENCIAL_TRANSPORTADORA, RAZAO_SOCIAL, CGC, ID_ENTIDADE, INSCRICAO_ESTADUAL, ENDERECO, CIDADE, UF) "
    "VALUES (8, 'Transportes Cerrado Ltda', '04.252.011/0001-10', 81, '102345678', 'Rua 7, 100', 'Goiânia', 'GO')",
    "INSERT INTO NOVRA_FIS.MODELO_DOCUMENTO_EFD (ID_MODELO_DOCUMENTO_EFD, CODIGO, DESCRICAO) VALUES (3, '55', 'Nota Fiscal Eletrônica')",
    "INSERT INTO NOVRA_MAT.CATEGORIA_NOTA_ENTRADA (SEQUENCIAL_CATEGORIA_ENTRADA, DESCRICAO, ID_MODELO_DOCUMENTO_EFD) VALUES (8, 'Suprimentos', 3)",
    "INSERT INTO NOVRA_MAT.MATERIAL (ID_MATERIAL, CODIGO_MATERIAL, DESCRICAO) VALUES (9, 4455, 'Sal mineral')",
    "INSERT INTO NOVRA_MAT.MATERIAL (ID_MATERIAL, CODIGO_MATERIAL, DESCRICAO) VALUES (10, 4460, 'Vacina')",
};

// The key of an entry invoice of this company: state 17, the year and month, its CNPJ,
// model 55, the series, the number, normal emission, the internal number as numeric code, and the
// digit computed on its own.
QString chave(const char *aamm, int serie, int numero, int interno)
{
    const QString k43 = QStringLiteral("17") + QLatin1String(aamm) + QStringLiteral("11222333000181" "55")
                      + QStringLiteral("%1").arg(serie, 3, 10, QLatin1Char('0')) + QStringLiteral("%1").arg(numero, 9, 10, QLatin1Char('0'))
                      + QStringLiteral("1") + QStringLiteral("%1").arg(interno, 8, 10, QLatin1Char('0'));
    return k43 + QString::number(chaves::digito(k43));
}

class NFeEntradas : public ModuleFixture {
protected:
    void SetUp() override
    {
        ModuleFixture::SetUp();
        ASSERT_TRUE(pasta.isValid());
        for (const char *sql : kRows)
            host(QString::fromUtf8(sql));
        host(QStringLiteral("INSERT INTO NOVRA_VEN.PARAMETROS (CODIGO_EMPRESA, TIPO_EMISSOR, PASTA_DESTINO_NFE, IDENTIFICACAO_AMBIENTE_NFE, "
                            "VERSAO_XML_NFE, VERSAO_PROCESSO_EMISSAO_NFE, EXIBE_VALOR_FRETE_NFE, EXIBE_PESO_NFE_ENTRADA, CASA_DECIMAL_PESO_NFE) "
                            "VALUES (1, 2, :pasta, 2, ' 2.00 ', 'NOVRA 1.0', 1, 1, 2)"),
             {{QStringLiteral("pasta"), pasta.path()}});
        host(QStringLiteral("BEGIN NOVRA.PKG_NOVRA.SET_EMPRESA(1); END;"));
    }

    // Supply entry `sequencial`, number `numero` of series 2 from supplier 60, issued 10/12/2026
    // and entered 12/12/2026: 20 bags of salt at 50.00 (ICMS 00 at 12%, PIS and COFINS 01) and 10
    // vials of vaccine at 50.00 (ICMS 10 with substitution, PIS 99, COFINS 06); products 1500.00,
    // discounts 20.00, freight 30.00, expenses 5.00, total 1515.00; carrier 8.
    void suprimento(int sequencial, int numero, int empresa = 1)
    {
        const QVariantMap p = {{QStringLiteral("s"), sequencial}, {QStringLiteral("n"), numero}, {QStringLiteral("e"), empresa}};
        host(QStringLiteral("INSERT INTO NOVRA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, CODIGO_FORNECEDOR, NOTA_ENTRADA, SERIE, "
                            "SEQUENCIAL_CATEGORIA_ENTRADA, DATA_EMISSAO, DATA_ENTRADA, TOTAL_PRODUTOS, DESCONTOS, FRETE, DESPESAS_ACESSORIAS, VALOR_TOTAL, "
                            "TIPO_FRETE, SEQUENCIAL_TRANSPORTADORA, PLACA_VEICULO, UF_PLACA, ESPECIE_VOLUMES, PESO_LIQUIDO, PESO_BRUTO, "
                            "OBSERVACOES_ADICIONAIS, OBSERVACOES) VALUES (:s, :e, 60, :n, '2', 8, TO_DATE('10/12/2026', 'DD/MM/YYYY'), "
                            "TO_DATE('12/12/2026', 'DD/MM/YYYY'), 1500, 20, 30, 5, 1515, 'F', 8, 'ABC-1234', 'GO', 'SACO', 1000.456, 1010, "
                            "'Pedido 77', :obs)"),
             {{QStringLiteral("s"), sequencial}, {QStringLiteral("n"), numero}, {QStringLiteral("e"), empresa},
              {QStringLiteral("obs"), QStringLiteral("Entrega parcial\r\nconferida")}});
        host(QStringLiteral("INSERT INTO NOVRA_MAT.ITEM_ENTRADA (SEQUENCIAL_ITEM_ENTRADA, SEQUENCIAL_NOTA_ENTRADA, CODIGO_MATERIAL, NCM, CODIGO_NATUREZA_OPERACAO, "
                            "UNIDADE_ENTRADA, QUANTIDADE_UND, VALOR_UNITARIO, VALOR_TOTAL, CODIGO_SITUACAO_TRIBUTARIA, BASE_CALCULO_ICMS, ALIQUOTA_ICMS_NFE, "
                            "VALOR_ICMS_NFE, SITUACAO_TRIBUTARIA_PIS, BASE_CALCULO_PIS, ALIQUOTA_PERCENTUAL_PIS, VALOR_PIS_NFE, SITUACAO_TRIBUTARIA_COFINS, "
                            "BASE_CALCULO_COFINS, ALIQUOTA_PERCENTUAL_COFINS, VALOR_COFINS_NFE) "
                            "VALUES (:s * 10 + 1, :s, 4455, '2501.00.90', 1102, 'SC', 20, 50, 1000, '000', 1000, 12, 120, '01', 1000, 1.65, 16.5, '01', 1000, 7.6, 76)"),
             p);
        host(QStringLiteral("INSERT INTO NOVRA_MAT.ITEM_ENTRADA (SEQUENCIAL_ITEM_ENTRADA, SEQUENCIAL_NOTA_ENTRADA, CODIGO_MATERIAL, DETALHES, NCM, "
                            "CODIGO_NATUREZA_OPERACAO, UNIDADE_ENTRADA, QUANTIDADE_UND, VALOR_UNITARIO, VALOR_TOTAL, CODIGO_SITUACAO_TRIBUTARIA, "
                            "BASE_CALCULO_ICMS, ALIQUOTA_ICMS_NFE, VALOR_ICMS_NFE, REDUCAO_ICMS, BASE_CALCULO_ICMS_ST, ALIQUOTA_ICMS_ST, VALOR_ICMS_ST, "
                            "ALIQUOTA_REDUCAO_ICMS_ST, SITUACAO_TRIBUTARIA_PIS, BASE_CALCULO_PIS, ALIQUOTA_PERCENTUAL_PIS, VALOR_PIS_NFE, "
                            "SITUACAO_TRIBUTARIA_COFINS) VALUES (:s * 10 + 2, :s, 4460, 'Vacina aftosa 50 doses', '3002.30.00', 1102, 'FR', 10, 50, 500, "
                            "'010', 500, 12, 60, 0, 600, 17, 42, 0, '99', 500, 1.65, 8.25, '06')"),
             p);
        // The taxed ICMS line (1500.00, 180.00), an exempt ICMS line the totals leave out, and the
        // credited IPI, PIS and COFINS lines.
        const struct {
            int tipo, tributacao;
            double base, credito;
        } linhas[] = {{1, 1, 1500, 180}, {1, 2, 100, 0}, {2, 1, 150, 7.5}, {3, 1, 1500, 24.75}, {4, 1, 1000, 76}};
        int i = 0;
        for (const auto &l : linhas)
            host(QStringLiteral("INSERT INTO NOVRA_MAT.TRIBUTACAO_ENTRADA (SEQUENCIAL_TRIBUTACAO_ENTRADA, SEQUENCIAL_NOTA_ENTRADA, CODIGO_TIPO_IMPOSTO, "
                                "CODIGO_TIPO_TRIBUTACAO, CODIGO_NATUREZA_OPERACAO, BASE_CALCULO, IMPOSTO_CREDITADO) VALUES (:id, :s, :t, :tt, 1102, :b, :c)"),
                 {{QStringLiteral("id"), sequencial * 10 + ++i},
                  {QStringLiteral("s"), sequencial},
                  {QStringLiteral("t"), l.tipo},
                  {QStringLiteral("tt"), l.tributacao},
                  {QStringLiteral("b"), l.base},
                  {QStringLiteral("c"), l.credito}});
    }

    void gera(const TNronf &notas, const QString &tipo = QStringLiteral("ES"))
    {
        // The incoming-invoice workspace's print, as it will call the generator: the form made,
        // shown, run once and released.
        F_NFe = CreateForm<TF_NFe>(nullptr);
        std::unique_ptr<TF_NFe> f(F_NFe);
        struct Limpa {
            ~Limpa() { F_NFe = nullptr; }
        } limpa;
        f->Show();
        f->gerarNFe(notas, int(notas.size()), tipo, -1, 1);
        arquivo = f->arquivoGerado;
    }
    QString conteudo() const { return nfe_texto_teste::conteudoArquivo(arquivo); }
    QString logDe(int sequencial)
    {
        return hostScalar(QStringLiteral("SELECT NFE FROM NOVRA_MAT.ARQUIVO_TEXTO_NFE_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = :s"), {{QStringLiteral("s"), sequencial}})
            .toString();
    }
    void esperaLista(std::vector<QStringList> &linhas) { nfe_texto_teste::esperaLista(modal, linhas); }

    QTemporaryDir pasta;
    ScopedModal modal;
    QString arquivo;
};

// Supply entry 4000, number 1234 of series 2, accents taken out of the whole text.
QString textoSuprimento()
{
    const QString k = chave("2612", 2, 1234, 4000);
    const QStringList r = {
        QStringLiteral("A|2.00|NFe%1|").arg(k),
        // natOp the entry natures of the items; cash; the category's model "55"; series 2;
        // issued 10/12, entered 12/12 (dSaiEnt); tpNF 0 for an entry; cDV the key's last digit.
        QStringLiteral("B|17|000004000|Compra para comercializacao|0|55|2|1234|2026-12-10|2026-12-12|0|1702109|1|1|%1|2|1|3|NOVRA 1.0|").arg(k.right(1)),
        QStringLiteral("C|Frigorifico Boi Dourado Ltda|Boi Dourado|290000010| | | |"),
        QStringLiteral("C02|11222333000181|"),
        QStringLiteral("C05|Rodovia BR-153|km 5| |Setor Industrial|1702109|Araguaina|TO|77800000|1058|BRASIL|6334110000|"),
        // The supplier's entity: its name's first 60 characters, the registration completed to
        // GO's nine digits (the state of its postal code's city), a legal person's CNPJ.
        QStringLiteral("E|Casa do Pecuarista Comercio de Insumos Agropecuarios Ltda - |007654321| |"),
        QStringLiteral("E02|07526557000100|"),
        // Street, number, district, the postal code's city and state, Brazil, the phone's ten digits.
        QStringLiteral("E05|Av. Anhanguera|1500| |Setor Central|5208707|Goiania|GO|74000000|1058|BRASIL|6232245566|"),
        // The salt: the material's code and name, the entry unit and quantity.
        QStringLiteral("H|1| |"),
        QStringLiteral("I|4455| |Sal mineral|25010090| | |1102|SC|20.0000|50.0000|1000.00| |SC|20.0000|50.0000| | | |"),
        QStringLiteral("M|"),
        QStringLiteral("N|"),
        QStringLiteral("N02|0|00|3|1000.00|12.00|120.00|"),
        QStringLiteral("Q|"),
        QStringLiteral("Q02|01|1000.00|1.65|16.50|"),
        QStringLiteral("R|16.50|"),
        QStringLiteral("R02|1000.00|1.65|"),
        QStringLiteral("S|"),
        QStringLiteral("S02|01|1000.00|7.60|76.00|"),
        // The vaccine: its details for the name.
        QStringLiteral("H|2| |"),
        QStringLiteral("I|4460| |Vacina aftosa 50 doses|30023000| | |1102|FR|10.0000|50.0000|500.00| |FR|10.0000|50.0000| | | |"),
        QStringLiteral("M|"),
        QStringLiteral("N|"),
        // CST 10: modBCST "3", pMVast blank, no ST reduction (blank), the ST base, rate and value.
        QStringLiteral("N03|0|10|3|500.00|12.00|60.00|3| | |600.00|17.00|42.00|"),
        // PIS 99: Q05 with the value, Q07 with base and rate, then R and R02.
        QStringLiteral("Q|"),
        QStringLiteral("Q05|99|8.25|"),
        QStringLiteral("Q07|500.00|1.65|"),
        QStringLiteral("R|8.25|"),
        QStringLiteral("R02|500.00|1.65|"),
        QStringLiteral("S|"),
        QStringLiteral("S04|06|"),
        // ICMS of the taxed line only; the items' substitution 600.00 and 42.00; products, freight,
        // discounts; the credited IPI 7.50, PIS 24.75, COFINS 76.00; expenses; total.
        QStringLiteral("W|"),
        QStringLiteral("W02|1500.00|180.00|600.00|42.00|1500.00|30.00| |20.00| |7.50|24.75|76.00|5.00|1515.00|"),
        // Freight "F"; the carrier alone, a legal-person entity by its CNPJ; the invoice's plate.
        QStringLiteral("X|1|"),
        QStringLiteral("X03|Transportes Cerrado Ltda|102345678|Rua 7, 100|GO|Goiania|"),
        QStringLiteral("X04|04252011000110|"),
        QStringLiteral("X18|ABC1234|GO| |"),
        // 20 + 10 units; weights taken to two decimals and written with three.
        QStringLiteral("X26|30|SACO| | |1000.460|1010.000|"),
        // No seal and no titles for an entry; no fiscal information; the additional observations,
        // ". " and the observations without their line break.
        QStringLiteral("Z| |Pedido 77. Entrega parcialconferida|"),
    };
    return r.join(QLatin1Char('\r')) + QLatin1Char('\r');
}

TEST_F(NFeEntradas, SupplyEntryFromTheSuppliersEntity)
{
    suprimento(4000, 1234);
    gera({4000});
    ASSERT_FALSE(arquivo.isEmpty());
    // No load-list part in an entry's file name.
    EXPECT_TRUE(QFileInfo(arquivo).fileName().startsWith(QStringLiteral("NFe_1234-1234_"))) << arquivo.toStdString();
    EXPECT_FALSE(QFileInfo(arquivo).fileName().contains(QStringLiteral("Romaneio")));
    EXPECT_EQ(registrosDe(conteudo()), registrosDe(QStringLiteral("NOTA FISCAL|1|\r") + textoSuprimento()));
    // Logged in the entry invoices' table, not the outgoing one.
    EXPECT_EQ(registrosDe(logDe(4000)), registrosDe(QStringLiteral("NOTA FISCAL|1|\r") + textoSuprimento()));
    EXPECT_EQ(hostScalar(QStringLiteral("SELECT COUNT(*) FROM NOVRA_MAT.ARQUIVO_TEXTO_NFE")).toInt(), 0);
}

// From a customer (no supplier) whose entity is a natural person, naming the rural property 5 of
// entity 31: its producer registration, street, district, postal code and phone, the number "SN";
// no carrier; no category (model "55"); weights not shown.
TEST_F(NFeEntradas, SupplyEntryAtTheRuralPropertyWithoutCarrier)
{
    suprimento(4001, 1235);
    host(QStringLiteral("INSERT INTO NOVRA_VEN.ENTIDADE (ID_ENTIDADE, NOME, TIPO_ENTIDADE, CNPJ_CPF, INSCRICAO_ESTADUAL, ENDERECO, NUMERO, BAIRRO, CEP, FONE) "
                        "VALUES (31, 'João Pedro Alves', 'F', '123.456.789-09', 'P-1234567', 'Rodovia TO-010 km 12', '12', 'Zona Rural', '77400-000', '63 3312-0000')"));
    host(QStringLiteral("INSERT INTO NOVRA_FIN.CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL, ID_ENTIDADE) VALUES (70, 'João Pedro Alves', 31)"));
    host(QStringLiteral("INSERT INTO NOVRA_PEC.PROPRIEDADE_RURAL (ID_PROPRIEDADE_RURAL, DESCRICAO, ID_ENTIDADE, CEP) VALUES (5, 'Boa Vista', 31, '77401-500')"));
    host(QStringLiteral("UPDATE NOVRA_MAT.NOTA_ENTRADA SET CODIGO_FORNECEDOR = NULL, CODIGO_CLIENTE = 70, ID_PROPRIEDADE_RURAL = 5, "
                        "SEQUENCIAL_TRANSPORTADORA = NULL, SEQUENCIAL_CATEGORIA_ENTRADA = NULL WHERE SEQUENCIAL_NOTA_ENTRADA = 4001"));
    host(QStringLiteral("UPDATE NOVRA_VEN.PARAMETROS SET EXIBE_PESO_NFE_ENTRADA = 0"));
    gera({4001});
    const QString texto = conteudo();
    EXPECT_EQ(registro(texto, QStringLiteral("B|")).section(QLatin1Char('|'), 5, 5), QStringLiteral("55"));
    // The producer's "P" kept in front of TO's nine digits; a natural person's CPF under E03.
    EXPECT_EQ(registro(texto, QStringLiteral("E|")), QStringLiteral("E|Joao Pedro Alves|P001234567| |"));
    EXPECT_EQ(registro(texto, QStringLiteral("E03|")), QStringLiteral("E03|12345678909|"));
    // The property's postal code 77401-500 gives Gurupi, TO.
    EXPECT_EQ(registro(texto, QStringLiteral("E05|")), QStringLiteral("E05|Rodovia TO-010 km 12|SN| |Zona Rural|1709500|Gurupi|TO|77401500|1058|BRASIL|6333120000|"));
    EXPECT_EQ(registro(texto, QStringLiteral("X03|")), QStringLiteral("X03| | | | | |"));
    EXPECT_EQ(registro(texto, QStringLiteral("X05|")), QStringLiteral("X05||"));
    EXPECT_EQ(registro(texto, QStringLiteral("X26|")), QStringLiteral("X26|30|SACO| | | | |"));
}

// Entry 4002 of the company without a postal code is left out and listed with its supplier's
// entity; 4003 has no item; 4009 is no invoice at all and is not listed. A second export of 4000
// updates its log row.
TEST_F(NFeEntradas, LeftOutEntriesAreListedAndASecondExportUpdatesTheLog)
{
    suprimento(4000, 1234);
    suprimento(4002, 1236, 2);
    host(QStringLiteral("INSERT INTO NOVRA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, CODIGO_FORNECEDOR, NOTA_ENTRADA, SERIE, DATA_EMISSAO) "
                        "VALUES (4003, 1, 60, 1237, '2', TO_DATE('10/12/2026', 'DD/MM/YYYY'))"));
    std::vector<QStringList> lista;
    esperaLista(lista);
    gera({4000, 4002, 4003, 4009});
    ASSERT_EQ(lista.size(), 2u);
    EXPECT_EQ(lista[0], (QStringList{"Nota: 000001236", "Série: 002", "Destinatário: 610 - Casa do Pecuarista Comércio de Insumos A"}));
    EXPECT_EQ(lista[1].value(0), QStringLiteral("Nota: 000001237"));
    EXPECT_EQ(hostList(QStringLiteral("SELECT SEQUENCIAL_NOTA_ENTRADA FROM NOVRA_MAT.ARQUIVO_TEXTO_NFE_ENTRADA ORDER BY 1")), QStringLiteral("4000"));

    host(QStringLiteral("UPDATE NOVRA_MAT.ARQUIVO_TEXTO_NFE_ENTRADA SET USUARIO_CRIACAO = 'OUTRO', DATA_CRIACAO = TO_DATE('01/01/2020', 'DD/MM/YYYY')"));
    host(QStringLiteral("UPDATE NOVRA_MAT.NOTA_ENTRADA SET OBSERVACOES_ADICIONAIS = 'Segunda via' WHERE SEQUENCIAL_NOTA_ENTRADA = 4000"));
    gera({4000});
    EXPECT_EQ(hostScalar(QStringLiteral("SELECT COUNT(*) FROM NOVRA_MAT.ARQUIVO_TEXTO_NFE_ENTRADA")).toInt(), 1);
    EXPECT_EQ(registro(logDe(4000), QStringLiteral("Z|")), QStringLiteral("Z| |Segunda via. Entrega parcialconferida|"));
    EXPECT_EQ(hostScalar(QStringLiteral("SELECT CASE WHEN USUARIO_CRIACAO = USER AND DATA_CRIACAO > TO_DATE('01/01/2026', 'DD/MM/YYYY') "
                                        "THEN 1 ELSE 0 END FROM NOVRA_MAT.ARQUIVO_TEXTO_NFE_ENTRADA"))
                  .toInt(),
              1);
}

// A PIS situation outside the layout's lists (05) refuses its entry with the reason; the other
// entry of the call is written.
TEST_F(NFeEntradas, APisSituationOutsideTheLayoutRefusesTheEntry)
{
    suprimento(4000, 1234);
    suprimento(4001, 1235);
    host(QStringLiteral("UPDATE NOVRA_MAT.ITEM_ENTRADA SET SITUACAO_TRIBUTARIA_PIS = '05' WHERE SEQUENCIAL_ITEM_ENTRADA = 40012"));
    std::vector<QStringList> lista;
    esperaLista(lista);
    gera({4000, 4001});
    ASSERT_EQ(lista.size(), 1u);
    EXPECT_EQ(lista[0], (QStringList{"Nota: 000001235", "Série: 002", "Destinatário: 610 - Casa do Pecuarista Comércio de Insumos A",
                                     "Item 2: CST do PIS 05 sem registro no leiaute NF-e"}));
    EXPECT_TRUE(conteudo().startsWith(QStringLiteral("NOTA FISCAL|1|\rA|")));
    EXPECT_EQ(hostList(QStringLiteral("SELECT SEQUENCIAL_NOTA_ENTRADA FROM NOVRA_MAT.ARQUIVO_TEXTO_NFE_ENTRADA ORDER BY 1")), QStringLiteral("4000"));
}

// A failure logging the third entry's text stops the call: no file, and none of the call's log
// rows stays (the earlier log of 4000 keeps its old text).
TEST_F(NFeEntradas, AFailureAtTheThirdLogRowWritesNothing)
{
    suprimento(4000, 1234);
    suprimento(4001, 1235);
    suprimento(4002, 1236);
    host(QStringLiteral("INSERT INTO NOVRA_MAT.ARQUIVO_TEXTO_NFE_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, NFE, USUARIO_CRIACAO) VALUES (4000, 'antigo', 'OUTRO')"));
    F_NFe = CreateForm<TF_NFe>(nullptr);
    std::unique_ptr<TF_NFe> f(F_NFe);
    f->antesDoLog = [](int sequencial) {
        if (sequencial == 4002)
            throw EDatabaseError(QStringLiteral("ORA-01653: falha simulada"), 1653);
    };
    try {
        f->gerarNFe({4000, 4001, 4002}, 3, QStringLiteral("ES"), -1, 1);
        ADD_FAILURE() << "no failure";
    } catch (const Exception &e) {
        EXPECT_TRUE(e.Message().startsWith(QStringLiteral(" - Erro ao registro de log: \rORA-01653"))) << e.Message().toStdString();
    }
    F_NFe = nullptr;
    EXPECT_TRUE(QDir(pasta.path()).entryList(QDir::Files).isEmpty());
    EXPECT_EQ(hostList(QStringLiteral("SELECT SEQUENCIAL_NOTA_ENTRADA || ':' || NFE FROM NOVRA_MAT.ARQUIVO_TEXTO_NFE_ENTRADA ORDER BY 1")),
              QStringLiteral("4000:antigo"));
}

// With the emitter reading the invoices itself, an entry is only handed over: no file, no log
// row, and key 2 emptied at the end.
TEST_F(NFeEntradas, EmitterTypeOneWritesNoEntryText)
{
    suprimento(4000, 1234);
    host(QStringLiteral("UPDATE NOVRA_VEN.PARAMETROS SET TIPO_EMISSOR = 1"));
    gera({4000});
    EXPECT_TRUE(arquivo.isEmpty());
    EXPECT_TRUE(QDir(pasta.path()).entryList(QDir::Files).isEmpty());
    EXPECT_EQ(hostScalar(QStringLiteral("SELECT COUNT(*) FROM NOVRA_MAT.ARQUIVO_TEXTO_NFE_ENTRADA")).toInt(), 0);
    EXPECT_EQ(hostScalar(QStringLiteral("SELECT COUNT(*) FROM NOVRA.CLAUSULA_IN WHERE CHAVE = 2")).toInt(), 0);
    EXPECT_EQ(hostList(QStringLiteral("SELECT NUMERO FROM NOVRA.CLAUSULA_IN WHERE CHAVE = 1")), QStringLiteral("4000"));
}

// Customer 20 returns, on entry invoice 5000 (number 901 of 22/12/2026, entered 23/12/2026),
// 12.5 kg of product 101 sold on invoice 55 (with its NF-e) and one box of product 102 sold on
// invoice 56 of 20/11/2026 (without one); both products' ICMS rule for category 5 and region 17
// is CST 000 at 12% with its observation.
class NFeDevolucaoCliente : public NFeEntradas {
protected:
    void SetUp() override
    {
        NFeEntradas::SetUp();
        const char *linhas[] = {
            "INSERT INTO NOVRA_MAT.NATUREZA_OPERACAO (TIPO_NATUREZA, CODIGO_NATUREZA_OPERACAO, DESCRICAO) VALUES ('E', 1202, 'Devolução de venda de produção')",
            "INSERT INTO NOVRA_FIN.CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL, CGC, TIPO_PESSOA, INSCRICAO_ESTADUAL, UF, CIDADE, CODIGO_MUNICIPIO_IBGE, "
            "ENDERECO, NUMERO, BAIRRO, CEP, FONE) VALUES (20, 'Carnes Boi Ltda', '60.701.190/0001-04', 'J', '12345678', 'TO', 'Palmas', 1721000, "
            "'Quadra 104 Norte', '10', 'Centro', '77001-002', '63 3215-1000')",
            "INSERT INTO NOVRA_VEN.CATEGORIA_PEDIDO (SEQUENCIAL_CATEGORIA_PEDIDO, DESCRICAO) VALUES (5, 'Venda')",
            "INSERT INTO NOVRA_FIS.CLASSIFICACAO_FISCAL (ID_CLASSIFICACAO_FISCAL, CODIGO_NCM) VALUES (1, '0201.30.00')",
            "INSERT INTO NOVRA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, DESCRICAO_FATURAMENTO, ID_CLASSIFICACAO_FISCAL, CST_PIS, "
            "ALIQUOTA_PIS, CST_COFINS, ALIQUOTA_COFINS, CODIGO_UNIDADE_MEDIDA, SEQUENCIAL_GRUPO_ICMS) "
            "VALUES (1, 101, 'Picanha', 'Picanha bovina resfriada', 1, '01', 1.65, '01', 7.6, 'KG', 4)",
            "INSERT INTO NOVRA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, ID_CLASSIFICACAO_FISCAL, CST_PIS, CST_COFINS, "
            "CODIGO_UNIDADE_MEDIDA, SEQUENCIAL_GRUPO_ICMS) VALUES (2, 102, 'Costela', 1, '07', '07', 'CX', 4)",
            "INSERT INTO NOVRA_VEN.ITEM_GRUPO_ICMS (ID_ITEM_GRUPO_ICMS, SEQUENCIAL_GRUPO_ICMS, SEQUENCIAL_CATEGORIA_PEDIDO, DESTINO, "
            "CODIGO_SITUACAO_TRIBUTARIA, ALIQUOTA, OBSERVACAO) VALUES (1, 4, 5, 17, '000', 12, 'ICMS conforme RICMS-TO art. 9')",
            // Another region's rule is not this customer's.
            "INSERT INTO NOVRA_VEN.ITEM_GRUPO_ICMS (ID_ITEM_GRUPO_ICMS, SEQUENCIAL_GRUPO_ICMS, SEQUENCIAL_CATEGORIA_PEDIDO, DESTINO, "
            "CODIGO_SITUACAO_TRIBUTARIA, ALIQUOTA, OBSERVACAO) VALUES (2, 4, 5, 35, '020', 7, 'de outro estado')",
            "INSERT INTO NOVRA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, SERIE, CODIGO_CLIENTE, SEQUENCIAL_CATEGORIA_PEDIDO, "
            "DATA_EMISSAO, ID_NOTA_FISCAL) VALUES (1000, 1, 55, '1', 20, 5, TO_DATE('19/12/2026', 'DD/MM/YYYY'), 900)",
            "INSERT INTO NOVRA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, SERIE, CODIGO_CLIENTE, SEQUENCIAL_CATEGORIA_PEDIDO, "
            "DATA_EMISSAO) VALUES (1001, 1, 56, '1', 20, 5, TO_DATE('20/11/2026', 'DD/MM/YYYY'))",
            "INSERT INTO NOVRA_VEN.ITEM_SAIDA_PRODUTO (ID_ITEM_SAIDA_PRODUTO, SEQUENCIAL_NOTA_SAIDA, SEQUENCIAL_PRODUTO) VALUES (1, 1000, 1)",
            "INSERT INTO NOVRA_VEN.ITEM_SAIDA_PRODUTO (ID_ITEM_SAIDA_PRODUTO, SEQUENCIAL_NOTA_SAIDA, SEQUENCIAL_PRODUTO) VALUES (2, 1001, 2)",
        };
        for (const char *sql : linhas)
            host(QString::fromUtf8(sql));
        host(QStringLiteral("INSERT INTO NOVRA_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, CHAVE_ACESSO) VALUES (900, :k)"), {{QStringLiteral("k"), chaveSaida55()}});
    }
public:
    static QString chaveSaida55()
    {
        const QString k43 = QStringLiteral("17" "2612" "11222333000181" "55" "001" "000000055" "1" "00001000");
        return k43 + QString::number(chaves::digito(k43));
    }

protected:
    // Return `id` on entry invoice `sequencial`: both outgoing invoices, with the ICMS, PIS and
    // COFINS credited on entry.
    void devolucao(int id, int sequencial, int numero, int empresa = 1)
    {
        host(QStringLiteral("INSERT INTO NOVRA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, CODIGO_CLIENTE, NOTA_ENTRADA, SERIE, DATA_EMISSAO, "
                            "DATA_ENTRADA, TOTAL_PRODUTOS, VALOR_TOTAL, TIPO_FRETE, PLACA_VEICULO, UF_PLACA, QUANTIDADE_VOLUMES, ESPECIE_VOLUMES, "
                            "PESO_LIQUIDO, PESO_BRUTO, OBSERVACOES_ADICIONAIS) VALUES (:s, :e, 20, :n, '1', TO_DATE('22/12/2026', 'DD/MM/YYYY'), "
                            "TO_DATE('23/12/2026', 'DD/MM/YYYY'), 475, 475, 'C', 'XYZ-1111', 'TO', 3, 'CAIXA', 25.5, 27, 'Avaria no transporte')"),
             {{QStringLiteral("s"), sequencial}, {QStringLiteral("n"), numero}, {QStringLiteral("e"), empresa}});
        host(QStringLiteral("INSERT INTO NOVRA_VEN.DEVOLUCAO_CLIENTE (ID_DEVOLUCAO_CLIENTE, SEQUENCIAL_NOTA_ENTRADA, CODIGO_CLIENTE) VALUES (:d, :s, 20)"),
             {{QStringLiteral("d"), id}, {QStringLiteral("s"), sequencial}});
        for (int i : {1, 2}) {
            host(QStringLiteral("INSERT INTO NOVRA_VEN.DEVOLUCAO_CLIENTE_NOTA (ID_DEVOLUCAO_CLIENTE_NOTA, ID_DEVOLUCAO_CLIENTE, SEQUENCIAL_NOTA_SAIDA) "
                                "VALUES (:dn, :d, :ns)"),
                 {{QStringLiteral("dn"), id * 10 + i}, {QStringLiteral("d"), id}, {QStringLiteral("ns"), 999 + i}});
            host(QStringLiteral("INSERT INTO NOVRA_VEN.DEVOLUCAO_CLIENTE_ITEM (ID_DEVOLUCAO_CLIENTE_ITEM, ID_DEVOLUCAO_CLIENTE_NOTA, SEQUENCIAL_PRODUTO, "
                                "QUANTIDADE, PESO, VALOR_UNITARIO) VALUES (:di, :dn, :p, :q, :w, :v)"),
                 {{QStringLiteral("di"), id * 100 + i},
                  {QStringLiteral("dn"), id * 10 + i},
                  {QStringLiteral("p"), i},
                  {QStringLiteral("q"), i == 1 ? 2 : 1},
                  {QStringLiteral("w"), i == 1 ? 12.5 : 8.0},
                  {QStringLiteral("v"), i == 1 ? 30.0 : 100.0}});
        }
        const struct {
            int tipo;
            double base, credito;
        } linhas[] = {{1, 475, 57}, {3, 375, 6.19}, {4, 375, 28.5}};
        for (const auto &l : linhas)
            host(QStringLiteral("INSERT INTO NOVRA_MAT.TRIBUTACAO_ENTRADA (SEQUENCIAL_TRIBUTACAO_ENTRADA, SEQUENCIAL_NOTA_ENTRADA, CODIGO_TIPO_IMPOSTO, "
                                "CODIGO_TIPO_TRIBUTACAO, CODIGO_NATUREZA_OPERACAO, BASE_CALCULO, IMPOSTO_CREDITADO) VALUES (:id, :s, :t, 1, 1202, :b, :c)"),
                 {{QStringLiteral("id"), sequencial * 10 + l.tipo},
                  {QStringLiteral("s"), sequencial},
                  {QStringLiteral("t"), l.tipo},
                  {QStringLiteral("b"), l.base},
                  {QStringLiteral("c"), l.credito}});
    }
};

QString textoDevolucaoCliente()
{
    const QString k = chave("2612", 1, 901, 5000);
    const QStringList r = {
        QStringLiteral("A|2.00|NFe%1|").arg(k),
        // natOp the nature of the entry's tax lines; cash; an entry (tpNF 0) entered 23/12.
        QStringLiteral("B|17|000005000|Devolucao de venda de producao|0|55|1|901|2026-12-22|2026-12-23|0|1702109|1|1|%1|2|1|3|NOVRA 1.0|").arg(k.right(1)),
        // Invoice 55 by its key; 56 as the company's paper invoice: TO, 11/2026, its CNPJ, model
        // 01, series 1, number 56.
        QStringLiteral("B13|%1|").arg(NFeDevolucaoCliente::chaveSaida55()),
        QStringLiteral("B14|17|2611|11222333000181|01|1|56|"),
        QStringLiteral("C|Frigorifico Boi Dourado Ltda|Boi Dourado|290000010| | | |"),
        QStringLiteral("C02|11222333000181|"),
        QStringLiteral("C05|Rodovia BR-153|km 5| |Setor Industrial|1702109|Araguaina|TO|77800000|1058|BRASIL|6334110000|"),
        // The customer: registration completed to TO's nine digits, its CNPJ, address and phone.
        QStringLiteral("E|Carnes Boi Ltda|012345678| |"),
        QStringLiteral("E02|60701190000104|"),
        QStringLiteral("E05|Quadra 104 Norte|10| |Centro|1721000|Palmas|TO|77001002|1058|BRASIL|6332151000|"),
        // Product 101 is sold by KG: the weight 12.5 at 30.00 = 375.00; its billing description.
        QStringLiteral("H|1| |"),
        QStringLiteral("I|101| |Picanha bovina resfriada|02013000| | |1202|KG|12.5000|30.0000|375.00| |KG|12.5000|30.0000| | | |"),
        QStringLiteral("M|"),
        QStringLiteral("N|"),
        // The rule's CST 000 at 12%: 45.00.
        QStringLiteral("N02|0|00|3|375.00|12.00|45.00|"),
        QStringLiteral("Q|"),
        // 1.65% of 375.00 = 6.1875, 6.19; 7.60% = 28.50.
        QStringLiteral("Q02|01|375.00|1.65|6.19|"),
        QStringLiteral("R|6.19|"),
        QStringLiteral("R02|375.00|1.65|"),
        QStringLiteral("S|"),
        QStringLiteral("S02|01|375.00|7.60|28.50|"),
        // Product 102 by the box: the quantity 1 at 100.00; 12% = 12.00; PIS and COFINS 07.
        QStringLiteral("H|2| |"),
        QStringLiteral("I|102| |Costela|02013000| | |1202|CX|1.0000|100.0000|100.00| |CX|1.0000|100.0000| | | |"),
        QStringLiteral("M|"),
        QStringLiteral("N|"),
        QStringLiteral("N02|0|00|3|100.00|12.00|12.00|"),
        QStringLiteral("Q|"),
        QStringLiteral("Q04|07|"),
        QStringLiteral("S|"),
        QStringLiteral("S04|07|"),
        // The entry functions' ICMS (the taxed line) and no substitution; the credited lines.
        QStringLiteral("W|"),
        QStringLiteral("W02|475.00|57.00|0.00|0.00|475.00|0.00| |0.00| |0.00|6.19|28.50|0.00|475.00|"),
        // The company's freight, no carrier; no plate for a return, though the invoice has one.
        QStringLiteral("X|0|"),
        QStringLiteral("X03| | | | | |"),
        QStringLiteral("X05||"),
        QStringLiteral("X18| | | |"),
        QStringLiteral("X26|3|CAIXA| | |25.500|27.000|"),
        // The additional observations and ". ", the rule's observation of the returned invoices'
        // products, once, then the label with each returned invoice.
        QStringLiteral("Z| |Avaria no transporte. ICMS conforme RICMS-TO art. 9 Entrada devolucao referente a: Nota fiscal Nro. 55 emitida em: "
                       "19/12/2026 Nota fiscal Nro. 56 emitida em: 20/11/2026|"),
    };
    return r.join(QLatin1Char('\r')) + QLatin1Char('\r');
}

TEST_F(NFeDevolucaoCliente, CustomerReturnWithTheInvoicesItReturns)
{
    devolucao(50, 5000, 901);
    gera({5000}, QStringLiteral("DS"));
    ASSERT_FALSE(arquivo.isEmpty());
    EXPECT_TRUE(QFileInfo(arquivo).fileName().startsWith(QStringLiteral("NFe_901-901_")));
    EXPECT_EQ(registrosDe(conteudo()), registrosDe(QStringLiteral("NOTA FISCAL|1|\r") + textoDevolucaoCliente()));
    EXPECT_EQ(registrosDe(logDe(5000)), registrosDe(QStringLiteral("NOTA FISCAL|1|\r") + textoDevolucaoCliente()));
}

// A foreign customer: E03 with a single blank, "9999999", "Exterior", "EX", the entity's country.
TEST_F(NFeDevolucaoCliente, ForeignCustomerAsForBilling)
{
    devolucao(50, 5000, 901);
    host(QStringLiteral("INSERT INTO NOVRA_VEN.ENTIDADE (ID_ENTIDADE, NOME, CODIGO_PAIS, NOME_PAIS) VALUES (77, 'Importadora', 1600, 'China')"));
    host(QStringLiteral("UPDATE NOVRA_FIN.CLIENTE SET TIPO_PESSOA = 'E', UF = 'EX', ID_ENTIDADE = 77, INSCRICAO_ESTADUAL = NULL, CEP = NULL"));
    gera({5000}, QStringLiteral("DS"));
    const QString texto = conteudo();
    EXPECT_EQ(registro(texto, QStringLiteral("E|")), QStringLiteral("E|Carnes Boi Ltda| | |"));
    EXPECT_EQ(registro(texto, QStringLiteral("E03|")), QStringLiteral("E03| |"));
    EXPECT_EQ(registro(texto, QStringLiteral("E05|")), QStringLiteral("E05|Quadra 104 Norte|10| |Centro|9999999|Exterior|EX| |1600|CHINA|6332151000|"));
}

// Entry 5001 of the company without a postal code is listed with the customer; entry 5002 is no
// customer's return. A second export of 5000 updates its log row.
TEST_F(NFeDevolucaoCliente, LeftOutReturnsAreListedAndASecondExportUpdatesTheLog)
{
    devolucao(50, 5000, 901);
    devolucao(51, 5001, 902, 2);
    suprimento(5002, 903);
    std::vector<QStringList> lista;
    esperaLista(lista);
    gera({5000, 5001, 5002}, QStringLiteral("DS"));
    ASSERT_EQ(lista.size(), 2u);
    EXPECT_EQ(lista[0], (QStringList{"Nota: 000000902", "Série: 001", "Destinatário: 20 - Carnes Boi Ltda"}));
    EXPECT_EQ(lista[1].value(0), QStringLiteral("Nota: 000000903"));
    EXPECT_EQ(hostList(QStringLiteral("SELECT SEQUENCIAL_NOTA_ENTRADA FROM NOVRA_MAT.ARQUIVO_TEXTO_NFE_ENTRADA ORDER BY 1")), QStringLiteral("5000"));
    host(QStringLiteral("UPDATE NOVRA_MAT.NOTA_ENTRADA SET OBSERVACOES_ADICIONAIS = NULL WHERE SEQUENCIAL_NOTA_ENTRADA = 5000"));
    gera({5000}, QStringLiteral("DS"));
    EXPECT_EQ(hostScalar(QStringLiteral("SELECT COUNT(*) FROM NOVRA_MAT.ARQUIVO_TEXTO_NFE_ENTRADA")).toInt(), 1);
    EXPECT_TRUE(registro(logDe(5000), QStringLiteral("Z|")).startsWith(QStringLiteral("Z| |ICMS conforme RICMS-TO art. 9 Entrada devolucao")));
}

// Member 90 (entity 91, a natural person) delivers milk on entry invoice 6000, number 3001 of
// series 3 of 31/12/2026, at the cooperative's property 7: reception line 601 of 1000 l at 2.00
// with its fat and protein bonuses (composition lines 8 and 9) and line 602 of 500 l with its fat
// bonus (composition line 5); an ICMS line of other taxation on nature 1101.
class NFeCooperados : public NFeEntradas {
protected:
    void SetUp() override
    {
        NFeEntradas::SetUp();
        const char *linhas[] = {
            "INSERT INTO NOVRA_MAT.NATUREZA_OPERACAO (TIPO_NATUREZA, CODIGO_NATUREZA_OPERACAO, DESCRICAO) VALUES ('E', 1101, 'Compra para industrialização')",
            "INSERT INTO NOVRA_VEN.ENTIDADE (ID_ENTIDADE, CODIGO_ENTIDADE, NOME, TIPO_ENTIDADE, CNPJ_CPF, ENDERECO, NUMERO, BAIRRO, CEP) "
            "VALUES (91, 910, 'Maria Souza', 'F', '987.654.321-00', 'Rua A', '5', 'Centro', '74000-000')",
            "INSERT INTO NOVRA_MAT.FORNECEDOR (CODIGO_FORNECEDOR, RAZAO_SOCIAL, ID_ENTIDADE) VALUES (90, 'Maria Souza', 91)",
            "INSERT INTO NOVRA_COOP.PROPRIEDADE_RURAL (ID_PROPRIEDADE_RURAL, NOME, INSCRICAO_PRODUTOR, ENDERECO, BAIRRO, CIDADE, CEP, UF, TELEFONE) "
            "VALUES (7, 'Sítio Boa Esperança', 'P-7654321', 'Estrada do Leite km 3', 'Zona Rural', 'Gurupi', '77401-500', 'TO', '63 3312-7777')",
            "INSERT INTO NOVRA_MAT.MATERIAL (ID_MATERIAL, CODIGO_MATERIAL, DESCRICAO) VALUES (20, 7001, 'Leite')",
            "INSERT INTO NOVRA_MAT.MATERIAL (ID_MATERIAL, CODIGO_MATERIAL, DESCRICAO) VALUES (21, 7002, 'Bonificação')",
        };
        for (const char *sql : linhas)
            host(QString::fromUtf8(sql));
    }
    void entrega(int sequencial, int numero)
    {
        host(QStringLiteral("INSERT INTO NOVRA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, CODIGO_FORNECEDOR, NOTA_ENTRADA, SERIE, DATA_EMISSAO, "
                            "DATA_ENTRADA, ID_PROPRIEDADE_RURAL, TOTAL_PRODUTOS, VALOR_TOTAL, TIPO_FRETE, PESO_LIQUIDO, PESO_BRUTO, OBSERVACOES) "
                            "VALUES (:s, 1, 90, :n, '3', TO_DATE('31/12/2026', 'DD/MM/YYYY'), TO_DATE('31/12/2026', 'DD/MM/YYYY'), 7, 3115, 3115, 'F', "
                            "1500, 1500, 'Leite de dezembro')"),
             {{QStringLiteral("s"), sequencial}, {QStringLiteral("n"), numero}});
        host(QStringLiteral("INSERT INTO NOVRA_MAT.TRIBUTACAO_ENTRADA (SEQUENCIAL_TRIBUTACAO_ENTRADA, SEQUENCIAL_NOTA_ENTRADA, CODIGO_TIPO_IMPOSTO, "
                            "CODIGO_TIPO_TRIBUTACAO, CODIGO_NATUREZA_OPERACAO, BASE_CALCULO, IMPOSTO_CREDITADO) VALUES (:s, :s, 1, 3, 1101, 3115, 0)"),
             {{QStringLiteral("s"), sequencial}});
        const struct {
            int id, linha, material;
            const char *descricao;
            double quantidade, preco;
        } linhas[] = {{1, 0, 20, "Leite cru refrigerado", 1000, 2}, {2, 0, 20, "Leite cru refrigerado", 500, 2}, {8, 1, 21, "Bonificação gordura", 1000, 0.05},
                      {9, 1, 21, "Bonificação proteína", 1000, 0.04}, {5, 2, 21, "Bonificação gordura", 500, 0.05}};
        for (const auto &l : linhas) {
            const QVariantMap p = {{QStringLiteral("id"), l.linha ? l.id : sequencial / 10 + l.id},
                                   {QStringLiteral("linha"), sequencial / 10 + l.linha},
                                   {QStringLiteral("s"), sequencial},
                                   {QStringLiteral("m"), l.material},
                                   {QStringLiteral("d"), QString::fromUtf8(l.descricao)},
                                   {QStringLiteral("q"), l.quantidade},
                                   {QStringLiteral("v"), l.preco}};
            if (!l.linha)
                host(QStringLiteral("INSERT INTO NOVRA_COOP.ITEM_RECEPCAO_NOTA (ID_ITEM_RECEPCAO_NOTA, SEQUENCIAL_NOTA_ENTRADA, ID_MATERIAL, DESCRICAO, CODIGO_NCM, "
                                    "UNIDADE, QUANTIDADE, VALOR_UNITARIO, CFOP, CODIGO_SITUACAO_TRIBUTARIA, CST_PIS, CST_COFINS) "
                                    "VALUES (:id, :s, :m, :d, '0401.20.10', 'L', :q, :v, '1101', '040', '09', '09')"),
                     p);
            else
                host(QStringLiteral("INSERT INTO NOVRA_COOP.COMPOSICAO_ITEM_RECEPCAO (ID_COMPOSICAO_ITEM_RECEPCAO, ID_ITEM_RECEPCAO_NOTA, ID_MATERIAL, DESCRICAO, "
                                    "CODIGO_NCM, UNIDADE, QUANTIDADE, VALOR_UNITARIO, CFOP, CODIGO_SITUACAO_TRIBUTARIA, CST_PIS, CST_COFINS) "
                                    "VALUES (:id, :linha, :m, :d, '0401.20.10', 'L', :q, :v, '1101', '040', '09', '09')"),
                     p);
        }
    }
};

// One NF-e item of a delivery: the line's material, description and quantity, CST 40, PIS and
// COFINS 09 (with R and R02, every PIS situation but 07 has them).
QStringList itemCooperado(int n, const char *codigo, const char *descricao, const char *quantidade, const char *preco, const char *valor)
{
    return {QStringLiteral("H|%1| |").arg(n),
            QStringLiteral("I|%1| |%2 (%3)|04012010| | |1101|L|%3|%4|%5| |L|%3|%4| | | |")
                .arg(QLatin1String(codigo), QLatin1String(descricao), QLatin1String(quantidade), QLatin1String(preco), QLatin1String(valor)),
            QStringLiteral("M|"),
            QStringLiteral("N|"),
            QStringLiteral("N06|0|40|"),
            QStringLiteral("Q|"),
            QStringLiteral("Q04|09|"),
            QStringLiteral("R|0.00|"),
            QStringLiteral("R02|%1|0.00|").arg(QLatin1String(valor)),
            QStringLiteral("S|"),
            QStringLiteral("S04|09|")};
}

QString textoCooperado(const QString &destinatarioE, const QString &documento)
{
    const QString k = chave("2612", 3, 3001, 6000);
    QStringList r = {
        QStringLiteral("A|2.00|NFe%1|").arg(k),
        QStringLiteral("B|17|000006000|Compra para industrializacao|0|55|3|3001|2026-12-31|2026-12-31|0|1702109|1|1|%1|2|1|3|NOVRA 1.0|").arg(k.right(1)),
        QStringLiteral("C|Frigorifico Boi Dourado Ltda|Boi Dourado|290000010| | | |"),
        QStringLiteral("C02|11222333000181|"),
        QStringLiteral("C05|Rodovia BR-153|km 5| |Setor Industrial|1702109|Araguaina|TO|77800000|1058|BRASIL|6334110000|"),
        // The member's name; the property's producer registration with its "P" to TO's nine
        // digits, its street (number "SN"), district, postal code's city and phone.
        QStringLiteral("E|Maria Souza|P007654321| |"),
        destinatarioE + QLatin1Char('|') + documento + QLatin1Char('|'),
        QStringLiteral("E05|Estrada do Leite km 3|SN| |Zona Rural|1709500|Gurupi|TO|77401500|1058|BRASIL|6333127777|"),
    };
    // Line 601, its composition lines 8 and 9, line 602, its composition line 5.
    r << itemCooperado(1, "7001", "Leite cru refrigerado", "1000.0000", "2.0000", "2000.00");
    r << itemCooperado(2, "7002", "Bonificacao gordura", "1000.0000", "0.0500", "50.00");
    r << itemCooperado(3, "7002", "Bonificacao proteina", "1000.0000", "0.0400", "40.00");
    r << itemCooperado(4, "7001", "Leite cru refrigerado", "500.0000", "2.0000", "1000.00");
    r << itemCooperado(5, "7002", "Bonificacao gordura", "500.0000", "0.0500", "25.00");
    r << QStringList{
        // No taxed ICMS line, no substitution, no credited tax.
        QStringLiteral("W|"),
        QStringLiteral("W02|0.00|0.00|0.00|0.00|3115.00|0.00| |0.00| |0.00|0.00|0.00|0.00|3115.00|"),
        QStringLiteral("X|1|"),
        QStringLiteral("X03| | | | | |"),
        QStringLiteral("X05||"),
        QStringLiteral("X18| | | |"),
        // The reception lines' 1000 + 500 litres.
        QStringLiteral("X26|1500| | | |1500.000|1500.000|"),
        // No additional observations: the observations alone.
        QStringLiteral("Z| |Leite de dezembro|"),
    };
    return r.join(QLatin1Char('\r')) + QLatin1Char('\r');
}

TEST_F(NFeCooperados, DeliveryAtThePropertyWithoutCnpjGoesByTheMembersDocument)
{
    entrega(6000, 3001);
    gera({6000}, QStringLiteral("EC"));
    ASSERT_FALSE(arquivo.isEmpty());
    EXPECT_EQ(registrosDe(conteudo()), registrosDe(QStringLiteral("NOTA FISCAL|1|\r") + textoCooperado(QStringLiteral("E03"), QStringLiteral("98765432100"))));
    EXPECT_EQ(registrosDe(logDe(6000)), registrosDe(QStringLiteral("NOTA FISCAL|1|\r") + textoCooperado(QStringLiteral("E03"), QStringLiteral("98765432100"))));
}

TEST_F(NFeCooperados, DeliveryAtThePropertyWithCnpjGoesByTheProperty)
{
    entrega(6000, 3001);
    host(QStringLiteral("UPDATE NOVRA_COOP.PROPRIEDADE_RURAL SET CNPJ = '12345678000195'"));
    gera({6000}, QStringLiteral("EC"));
    EXPECT_EQ(registrosDe(conteudo()), registrosDe(QStringLiteral("NOTA FISCAL|1|\r") + textoCooperado(QStringLiteral("E02"), QStringLiteral("12345678000195"))));
}

// A delivery without reception lines is left out and listed with the member's entity.
TEST_F(NFeCooperados, ADeliveryWithoutReceptionLinesIsListedAndASecondExportUpdatesTheLog)
{
    entrega(6000, 3001);
    host(QStringLiteral("INSERT INTO NOVRA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, CODIGO_FORNECEDOR, NOTA_ENTRADA, SERIE) VALUES (6001, 1, 90, 3002, '3')"));
    std::vector<QStringList> lista;
    esperaLista(lista);
    gera({6000, 6001}, QStringLiteral("EC"));
    ASSERT_EQ(lista.size(), 1u);
    EXPECT_EQ(lista[0], (QStringList{"Nota: 000003002", "Série: 003", "Destinatário: 910 - Maria Souza"}));
    EXPECT_EQ(hostList(QStringLiteral("SELECT SEQUENCIAL_NOTA_ENTRADA FROM NOVRA_MAT.ARQUIVO_TEXTO_NFE_ENTRADA ORDER BY 1")), QStringLiteral("6000"));
    // A second export updates the delivery's log row.
    host(QStringLiteral("UPDATE NOVRA_MAT.NOTA_ENTRADA SET OBSERVACOES = 'Segunda via' WHERE SEQUENCIAL_NOTA_ENTRADA = 6000"));
    gera({6000}, QStringLiteral("EC"));
    EXPECT_EQ(hostScalar(QStringLiteral("SELECT COUNT(*) FROM NOVRA_MAT.ARQUIVO_TEXTO_NFE_ENTRADA")).toInt(), 1);
    EXPECT_EQ(registro(logDe(6000), QStringLiteral("Z|")), QStringLiteral("Z| |Segunda via|"));
}

// Producer 30 (entity 31, a natural person) sells 20 head weighing 10,000 kg at 10.00 on entry
// invoice 7000 (number 501 of 15/12/2026) for purchase order 70 at property 5, settled by 80:
// discount 150.00, Funrural 1.5% of 1,500.00 (the producer states it), advance 20,000.00, INSS
// 200.00; payment in 30 days; producer invoices 1201 (10/12) and 1202 (12/12) of 60,000.00 and
// 40,000.00; one partial slaughter lot; promissory notes of 30,000.00 on 13/02/2027 and 50,000.00
// on 14/01/2027; two loads of carrier 8 and plate ABC-1234 (and a cancelled one of another).
class NFeCompraGado : public NFeEntradas {
protected:
    void SetUp() override
    {
        NFeEntradas::SetUp();
        const char *linhas[] = {
            "INSERT INTO NOVRA_MAT.NATUREZA_OPERACAO (TIPO_NATUREZA, CODIGO_NATUREZA_OPERACAO, DESCRICAO) VALUES ('E', 1101, 'Compra para industrialização')",
            "INSERT INTO NOVRA_VEN.ENTIDADE (ID_ENTIDADE, CODIGO_ENTIDADE, NOME, TIPO_ENTIDADE, CNPJ_CPF, INSCRICAO_ESTADUAL, ENDERECO, BAIRRO, CEP, FONE, "
            "CODIGO_PAIS, NOME_PAIS) VALUES (31, 310, 'José Pecuarista', 'F', '123.456.789-09', '1234567', 'Fazenda Santa Fé', 'Zona Rural', '77400-000', "
            "'63 3312-0000', 8451, 'Uruguai')",
            "INSERT INTO NOVRA_MAT.FORNECEDOR (CODIGO_FORNECEDOR, RAZAO_SOCIAL, ID_ENTIDADE, TIPO_PESSOA, UF, ENDERECO, NUMERO, FONE, EXIBE_FUNRURAL_NFE) "
            "VALUES (30, 'José Pecuarista', 31, 'F', 'TO', 'Ruta 5 km 20', '100', '598 2400 1000', 1)",
            "INSERT INTO NOVRA_PEC.PROPRIEDADE_RURAL (ID_PROPRIEDADE_RURAL, DESCRICAO, ID_ENTIDADE, CEP) VALUES (5, 'Santa Fé', 31, '77401-500')",
            "INSERT INTO NOVRA_PEC.ORDEM_COMPRA_GADO (ID_ORDEM_COMPRA_GADO, ID_PROPRIEDADE_RURAL, ID_ENTIDADE_PROPRIETARIO) VALUES (70, 5, 31)",
            "INSERT INTO NOVRA_PEC.ACERTO (ID_ACERTO, ID_ORDEM_COMPRA_GADO, CODIGO_EMPRESA, VALOR_DESCONTO, ALIQUOTA_FUNRURAL, VALOR_FUNRURAL, "
            "VALOR_ADIANTAMENTO) VALUES (80, 70, 1, 150, 1.5, 1500, 20000)",
            "INSERT INTO NOVRA_PEC.PARAMETRO_ORDEM_COMPRA_GADO (CODIGO_EMPRESA, TEXTO_FUNRURAL_NFE) VALUES (1, 'Funrural retido')",
            "INSERT INTO NOVRA_PEC.ACERTO_FORMA_PAGAMENTO (ID_ACERTO_FORMA_PAGAMENTO, ID_ACERTO, DIAS) VALUES (801, 80, 30)",
            "INSERT INTO NOVRA_PEC.ACERTO_NPR (ID_ACERTO_NPR, ID_ACERTO, VALOR, DATA_VENCIMENTO) VALUES (1, 80, 30000, TO_DATE('13/02/2027', 'DD/MM/YYYY'))",
            "INSERT INTO NOVRA_PEC.ACERTO_NPR (ID_ACERTO_NPR, ID_ACERTO, VALOR, DATA_VENCIMENTO) VALUES (2, 80, 50000, TO_DATE('14/01/2027', 'DD/MM/YYYY'))",
            "INSERT INTO NOVRA_PEC.LOTE_ABATE (ID_LOTE_ABATE, DATA_ABATE, PARCIAL) VALUES (40, TO_DATE('15/12/2026', 'DD/MM/YYYY'), 1)",
            "INSERT INTO NOVRA_PEC.ACERTO_LOTE (ID_ACERTO, ID_LOTE_ABATE) VALUES (80, 40)",
            "INSERT INTO NOVRA_PEC.LOTE_ABATE (ID_LOTE_ABATE, DATA_ABATE, PARCIAL) VALUES (41, TO_DATE('16/12/2026', 'DD/MM/YYYY'), 0)",
            "INSERT INTO NOVRA_PEC.RECEBIMENTO_GADO (ID_RECEBIMENTO_GADO, ID_ORDEM_COMPRA_GADO) VALUES (60, 70)",
            "INSERT INTO NOVRA_PEC.NOTA_FISCAL_PRODUTOR (ID_NOTA_FISCAL_PRODUTOR, ID_RECEBIMENTO_GADO, NUMERO_NOTA_FISCAL_PRODUTOR, DATA_EMISSAO, VALOR_TOTAL, "
            "ID_PROPRIEDADE_RURAL) VALUES (61, 60, 1201, TO_DATE('10/12/2026', 'DD/MM/YYYY'), 60000, 5)",
            "INSERT INTO NOVRA_PEC.NOTA_FISCAL_PRODUTOR (ID_NOTA_FISCAL_PRODUTOR, ID_RECEBIMENTO_GADO, NUMERO_NOTA_FISCAL_PRODUTOR, DATA_EMISSAO, VALOR_TOTAL, "
            "ID_PROPRIEDADE_RURAL) VALUES (62, 60, 1202, TO_DATE('12/12/2026', 'DD/MM/YYYY'), 40000, 5)",
            // Another property's producer invoice is not this purchase's.
            "INSERT INTO NOVRA_PEC.NOTA_FISCAL_PRODUTOR (ID_NOTA_FISCAL_PRODUTOR, ID_RECEBIMENTO_GADO, NUMERO_NOTA_FISCAL_PRODUTOR, DATA_EMISSAO, VALOR_TOTAL, "
            "ID_PROPRIEDADE_RURAL) VALUES (69, 60, 1299, TO_DATE('20/12/2026', 'DD/MM/YYYY'), 999, 6)",
            "INSERT INTO NOVRA_VEN.TRANSPORTADORA (SEQUENCIAL_TRANSPORTADORA, RAZAO_SOCIAL, CGC) VALUES (9, 'Outro Frete', '00.000.000/0001-91')",
            "INSERT INTO NOVRA_PEC.PESAGEM (ID_PESAGEM, ID_ORDEM_COMPRA_GADO, SEQUENCIAL_TRANSPORTADORA, PLACA, UF_PLACA, PESO_LIQUIDO, PESO_BRUTO, CANCELADO) "
            "VALUES (91, 70, 8, 'ABC-1234', 'GO', 5000.5, 6000, 0)",
            "INSERT INTO NOVRA_PEC.PESAGEM (ID_PESAGEM, ID_ORDEM_COMPRA_GADO, SEQUENCIAL_TRANSPORTADORA, PLACA, UF_PLACA, PESO_LIQUIDO, PESO_BRUTO) "
            "VALUES (92, 70, 8, 'ABC-1234', 'GO', 4999.5, 6000)",
            "INSERT INTO NOVRA_PEC.PESAGEM (ID_PESAGEM, ID_ORDEM_COMPRA_GADO, SEQUENCIAL_TRANSPORTADORA, PLACA, UF_PLACA, PESO_LIQUIDO, PESO_BRUTO, CANCELADO) "
            "VALUES (93, 70, 9, 'ZZZ-9999', 'MT', 100, 200, 1)",
            "INSERT INTO NOVRA_PEC.GRUPO_ESPECIE (ID_GRUPO_ESPECIE, DESCRICAO) VALUES (2, 'BOVINOS')",
            "INSERT INTO NOVRA_PEC.ESPECIE_GADO (ID_ESPECIE_GADO, ID_GRUPO_ESPECIE) VALUES (3, 2)",
            // The ICMS rule observation of nature 1102.
            "INSERT INTO NOVRA_VEN.ITEM_GRUPO_ICMS (ID_ITEM_GRUPO_ICMS, SEQUENCIAL_GRUPO_ICMS, OBSERVACAO) VALUES (9, 9, 'Diferimento RICMS-TO art. 10')",
            "INSERT INTO NOVRA_VEN.ITEM_GRUPO_ICMS_NATUREZA (ID_ITEM_GRUPO_ICMS, CODIGO_NATUREZA_OPERACAO) VALUES (9, 1102)",
            "INSERT INTO NOVRA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, CODIGO_FORNECEDOR, NOTA_ENTRADA, SERIE, DATA_EMISSAO, DATA_ENTRADA, "
            "TOTAL_PRODUTOS, VALOR_TOTAL, TIPO_FRETE, PESO_LIQUIDO, PESO_BRUTO, OBSERVACOES_ADICIONAIS) VALUES (7000, 1, 30, 501, '1', "
            "TO_DATE('15/12/2026', 'DD/MM/YYYY'), TO_DATE('15/12/2026', 'DD/MM/YYYY'), 100000, 100000, 'F', 1, 1, 'Abate 15/12')",
            "INSERT INTO NOVRA_PEC.ACERTO_NOTA_FISCAL (ID_ACERTO_NOTA_FISCAL, ID_ACERTO, TIPO, SEQUENCIAL_NOTA_ENTRADA) VALUES (1, 80, 'E', 7000)",
            // Two natures: the highest, 1102, names the operation.
            "INSERT INTO NOVRA_MAT.TRIBUTACAO_ENTRADA (SEQUENCIAL_TRIBUTACAO_ENTRADA, SEQUENCIAL_NOTA_ENTRADA, CODIGO_TIPO_IMPOSTO, CODIGO_TIPO_TRIBUTACAO, "
            "CODIGO_NATUREZA_OPERACAO, BASE_CALCULO, IMPOSTO_CREDITADO) VALUES (1, 7000, 1, 3, 1101, 100000, 0)",
            "INSERT INTO NOVRA_MAT.TRIBUTACAO_ENTRADA (SEQUENCIAL_TRIBUTACAO_ENTRADA, SEQUENCIAL_NOTA_ENTRADA, CODIGO_TIPO_IMPOSTO, CODIGO_TIPO_TRIBUTACAO, "
            "CODIGO_NATUREZA_OPERACAO, BASE_CALCULO, IMPOSTO_CREDITADO) VALUES (2, 7000, 6, 1, 1102, 100000, 200)",
            "INSERT INTO NOVRA_PEC.ITEM_ESPECIE_NOTA (ID_ITEM_ESPECIE_NOTA, SEQUENCIAL_NOTA_ENTRADA, ID_ESPECIE_GADO, DESCRICAO, CODIGO_NCM, UNIDADE, "
            "QUANTIDADE_CABECAS, QUANTIDADE, VALOR_UNITARIO, CFOP, CODIGO_SITUACAO_TRIBUTARIA, CST_PIS, CST_COFINS) "
            "VALUES (701, 7000, 3, 'Boi gordo', '0102.29.90', 'KG', 20, 10000, 10, '1101', '041', '07', '07')",
        };
        for (const char *sql : linhas)
            host(QString::fromUtf8(sql));
    }
};

QString textoCompraGado()
{
    const QString k = chave("2612", 1, 501, 7000);
    const QStringList r = {
        QStringLiteral("A|2.00|NFe%1|").arg(k),
        // The highest nature of the tax lines; indPag 1 for a payment in 30 days.
        QStringLiteral("B|17|000007000|Compra para comercializacao|1|55|1|501|2026-12-15|2026-12-15|0|1702109|1|1|%1|2|1|3|NOVRA 1.0|").arg(k.right(1)),
        QStringLiteral("C|Frigorifico Boi Dourado Ltda|Boi Dourado|290000010| | | |"),
        QStringLiteral("C02|11222333000181|"),
        QStringLiteral("C05|Rodovia BR-153|km 5| |Setor Industrial|1702109|Araguaina|TO|77800000|1058|BRASIL|6334110000|"),
        // The producer's entity: the property's registration completed as a producer's (TO's
        // nine digits), a natural person's CPF; the property's postal code gives Gurupi, TO.
        QStringLiteral("E|Jose Pecuarista|001234567| |"),
        QStringLiteral("E03|12345678909|"),
        QStringLiteral("E05|Fazenda Santa Fe|SN| |Zona Rural|1709500|Gurupi|TO|77401500|1058|BRASIL|6333120000|"),
        // The species line: its own description, 10,000 kg at 10.00, CST 41, PIS and COFINS 07.
        QStringLiteral("H|1| |"),
        QStringLiteral("I|3| |Boi gordo (10000.0000)|01022990| | |1101|KG|10000.0000|10.0000|100000.00| |KG|10000.0000|10.0000| | | |"),
        QStringLiteral("M|"),
        QStringLiteral("N|"),
        QStringLiteral("N06|0|41|"),
        QStringLiteral("Q|"),
        QStringLiteral("Q04|07|"),
        QStringLiteral("S|"),
        QStringLiteral("S04|07|"),
        QStringLiteral("W|"),
        QStringLiteral("W02|0.00|0.00|0.00|0.00|100000.00|0.00| |0.00| |0.00|0.00|0.00|0.00|100000.00|"),
        // Both loads that count are carrier 8's, plate ABC-1234 of GO.
        QStringLiteral("X|1|"),
        QStringLiteral("X03|Transportes Cerrado Ltda|102345678|Rua 7, 100|GO|Goiania|"),
        QStringLiteral("X04|04252011000110|"),
        QStringLiteral("X18|ABC1234|GO| |"),
        // 20 head of the species group; the loads' weights 5000.5 + 4999.5 and 6000 + 6000.
        QStringLiteral("X26|20|BOVINOS| | |10000.000|12000.000|"),
        // The settlement's amounts, each with ". "; the two producer invoices joined by " e " with
        // the latest date, the single partial lot, "; "; the additional observations; then the
        // nature's ICMS rule observation with "; " and a blank, the producer invoices' total and
        // the promissory notes by due date.
        QStringLiteral("Z| |Desconto: 150,00. Funrural retido 1,50%: 1.500,00. Adiantamento: 20.000,00. INSS: 200,00. "
                       "NFP n. 1201 e 1202 de 12/12/2026 ENTRADA PARCIAL; Abate 15/12. Diferimento RICMS-TO art. 10;  Total NFP.: 100.000,00; "
                       "Desdobramento da(s) NPR(s).: Vlr.: 50.000,00 Venc.: 14/01/2027; Vlr.: 30.000,00 Venc.: 13/02/2027;|"),
    };
    return r.join(QLatin1Char('\r')) + QLatin1Char('\r');
}

TEST_F(NFeCompraGado, CattlePurchaseFromTheProducersProperty)
{
    gera({7000}, QStringLiteral("FE"));
    ASSERT_FALSE(arquivo.isEmpty());
    EXPECT_EQ(registrosDe(conteudo()), registrosDe(QStringLiteral("NOTA FISCAL|1|\r") + textoCompraGado()));
    EXPECT_EQ(registrosDe(logDe(7000)), registrosDe(QStringLiteral("NOTA FISCAL|1|\r") + textoCompraGado()));
}

// One, two and three producer invoices; two slaughter lots are no single partial one; every
// export of the invoice updates its log row.
TEST_F(NFeCompraGado, ProducerInvoicesInTheObservations)
{
    const struct {
        const char *sql;
        const char *nfp;
    } casos[] = {
        {"DELETE FROM NOVRA_PEC.NOTA_FISCAL_PRODUTOR WHERE ID_NOTA_FISCAL_PRODUTOR = 62", "NFP n. 1201 de 10/12/2026 ENTRADA PARCIAL; "},
        {"INSERT INTO NOVRA_PEC.NOTA_FISCAL_PRODUTOR (ID_NOTA_FISCAL_PRODUTOR, ID_RECEBIMENTO_GADO, NUMERO_NOTA_FISCAL_PRODUTOR, DATA_EMISSAO, VALOR_TOTAL) "
         "VALUES (62, 60, 1202, TO_DATE('12/12/2026', 'DD/MM/YYYY'), 40000)",
         "NFP n. 1201 e 1202 de 12/12/2026 ENTRADA PARCIAL; "},
        {"INSERT INTO NOVRA_PEC.NOTA_FISCAL_PRODUTOR (ID_NOTA_FISCAL_PRODUTOR, ID_RECEBIMENTO_GADO, NUMERO_NOTA_FISCAL_PRODUTOR, DATA_EMISSAO, VALOR_TOTAL, "
         "ID_PROPRIEDADE_RURAL) VALUES (63, 60, 1205, TO_DATE('14/12/2026', 'DD/MM/YYYY'), 1000, 5)",
         "NFP n. 1201 a 1205 de 14/12/2026 ENTRADA PARCIAL; "},
        {"INSERT INTO NOVRA_PEC.ACERTO_LOTE (ID_ACERTO, ID_LOTE_ABATE) VALUES (80, 41)", "NFP n. 1201 a 1205 de 14/12/2026; "},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nfp);
        host(QString::fromUtf8(c.sql));
        gera({7000}, QStringLiteral("FE"));
        const QString z = registro(conteudo(), QStringLiteral("Z|"));
        EXPECT_TRUE(z.contains(QStringLiteral(" INSS: 200,00. ") + QLatin1String(c.nfp) + QStringLiteral("Abate 15/12. "))) << z.toStdString();
    }
    // Each export updated the one log row: the third invoice's 1,000.00 joins the total; 1202 (no
    // property) counts, 1299 (another property's) not.
    EXPECT_EQ(hostScalar(QStringLiteral("SELECT COUNT(*) FROM NOVRA_MAT.ARQUIVO_TEXTO_NFE_ENTRADA")).toInt(), 1);
    EXPECT_TRUE(registro(logDe(7000), QStringLiteral("Z|")).contains(QStringLiteral("Total NFP.: 101.000,00;")));
}

// indPag 0 when the payment days sum to 0, 2 without payment forms; loads of two carriers and
// plates give "X05| " and no plate.
TEST_F(NFeCompraGado, PaymentKindAndLoadsOfSeveralCarriers)
{
    const struct {
        const char *sql;
        const char *indPag;
    } casos[] = {
        {"UPDATE NOVRA_PEC.ACERTO_FORMA_PAGAMENTO SET DIAS = 0", "0"},
        {"DELETE FROM NOVRA_PEC.ACERTO_FORMA_PAGAMENTO", "2"},
    };
    for (const auto &c : casos) {
        host(QString::fromUtf8(c.sql));
        gera({7000}, QStringLiteral("FE"));
        EXPECT_EQ(registro(conteudo(), QStringLiteral("B|")).section(QLatin1Char('|'), 4, 4), QLatin1String(c.indPag));
    }
    host(QStringLiteral("UPDATE NOVRA_PEC.PESAGEM SET SEQUENCIAL_TRANSPORTADORA = 9, PLACA = 'DEF-5678' WHERE ID_PESAGEM = 92"));
    gera({7000}, QStringLiteral("FE"));
    const QString texto = conteudo();
    EXPECT_EQ(registro(texto, QStringLiteral("X03|")), QStringLiteral("X03| | | | | |"));
    EXPECT_EQ(registro(texto, QStringLiteral("X05|")), QStringLiteral("X05| |"));
    EXPECT_EQ(registro(texto, QStringLiteral("X18|")), QStringLiteral("X18| | | |"));
}

// A foreign supplier (state "EX"): its own address and phone, "9999999", "EXTERIOR", "EX" and the
// country's BACEN code and name; no document or registration.
TEST_F(NFeCompraGado, ForeignSupplier)
{
    host(QStringLiteral("UPDATE NOVRA_MAT.FORNECEDOR SET UF = 'EX'"));
    gera({7000}, QStringLiteral("FE"));
    const QString texto = conteudo();
    EXPECT_EQ(registro(texto, QStringLiteral("E|")), QStringLiteral("E|Jose Pecuarista| | |"));
    EXPECT_EQ(registro(texto, QStringLiteral("E03|")), QStringLiteral("E03| |"));
    EXPECT_EQ(registro(texto, QStringLiteral("E05|")), QStringLiteral("E05|Ruta 5 km 20|100| |Zona Rural|9999999|EXTERIOR|EX| |8451|URUGUAI|9824001000|"));
}

// The observations stop at 4344 characters; an invoice without species or description lines is
// listed with the producer's entity.
TEST_F(NFeCompraGado, ObservationsAreCutAndAnInvoiceWithoutLinesIsListed)
{
    host(QStringLiteral("UPDATE NOVRA_MAT.NOTA_ENTRADA SET OBSERVACOES_ADICIONAIS = NULL"));
    for (int i = 0; i < 140; ++i)
        host(QStringLiteral("INSERT INTO NOVRA_PEC.ACERTO_NPR (ID_ACERTO_NPR, ID_ACERTO, VALOR, DATA_VENCIMENTO) VALUES (:id, 80, 1000, "
                            "TO_DATE('01/03/2027', 'DD/MM/YYYY'))"),
             {{QStringLiteral("id"), 100 + i}});
    host(QStringLiteral("INSERT INTO NOVRA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, CODIGO_FORNECEDOR, NOTA_ENTRADA, SERIE) VALUES (7001, 1, 30, 502, '1')"));
    std::vector<QStringList> lista;
    esperaLista(lista);
    gera({7000, 7001}, QStringLiteral("FE"));
    ASSERT_EQ(lista.size(), 1u);
    EXPECT_EQ(lista[0], (QStringList{"Nota: 000000502", "Série: 001", "Destinatário: 310 - José Pecuarista"}));
    QString observacoes = QStringLiteral("Diferimento RICMS-TO art. 10;  Total NFP.: 100.000,00; Desdobramento da(s) NPR(s).: Vlr.: 50.000,00 Venc.: 14/01/2027; "
                                         "Vlr.: 30.000,00 Venc.: 13/02/2027;");
    for (int i = 0; i < 140; ++i)
        observacoes += QStringLiteral(" Vlr.: 1.000,00 Venc.: 01/03/2027;");
    ASSERT_GT(observacoes.size(), 4344);
    const QString infCpl = QStringLiteral("Desconto: 150,00. Funrural retido 1,50%: 1.500,00. Adiantamento: 20.000,00. INSS: 200,00. "
                                          "NFP n. 1201 e 1202 de 12/12/2026 ENTRADA PARCIAL; ");
    EXPECT_EQ(registro(conteudo(), QStringLiteral("Z|")), QStringLiteral("Z| |") + infCpl + observacoes.left(4344) + QLatin1Char('|'));
}

}  // namespace
