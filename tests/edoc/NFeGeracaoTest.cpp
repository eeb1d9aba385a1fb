// The NF-e generator over the database: the invoices of kind "F" under key 1 become one text file
// in the exchange folder with each invoice's text logged; the list of those not written; the
// numbering in homologation; emitter type 1's hand-over with the conference DANFE and the page.
// The expected file is written here from the layout record by record, each field from the
// fixture's rows as the layout names its source.
#include "ChaveAcessoCasos.h"
#include "ModuleFixture.h"
#include "NFeTextoTestSupport.h"
#include "ScriptedModal.h"

#include "db/DatabaseError.h"
#include "edoc/nfe_txt/U_NFe.h"
#include "edoc/nfe_txt/U_NFe_Msg.h"
#include "framework/U_Preview.h"
#include "module/U_NOVRA.h"
#include "module/U_NOVRA_Controles.h"
#include "print/PageDocument.h"
#include "print/Report.h"
#include "print/Viewer.h"
#include "vcl/Forms.h"

#include <QDir>
#include <QFile>
#include <QProgressBar>
#include <QRegularExpression>
#include <QTableWidget>
#include <QTemporaryDir>

namespace {

using nfe_texto_teste::registro;
using nfe_texto_teste::registrosDe;

// SetUp runs these statements in this order, so a row comes before the rows that name it: the
// state before the city, the city before the postal code, the load list before the order. A comma
// ends a statement. The quoted pieces without one between them are joined by the language into a
// single INSERT, so a comma put in or left out changes where a statement ends. The accents are
// UTF-8, and the expected text needs them to prove that the generator takes them out.
const char *kRows[] = {
    "INSERT INTO NOVRA_MAT.ESTADO (UF, NOME, CODIGO_REGIAO_UF) VALUES ('TO', 'Tocantins', 17)",
    "INSERT INTO NOVRA_FIN.CIDADE (ID_CIDADE, DESCRICAO, UF, CODIGO_MUNICIPIO_IBGE) VALUES (64001, 'ARAGUAINA', 'TO', 1702109)",
    "INSERT INTO NOVRA_FIN.CEP (CEP, LOGRADOURO, CODIGO_CIDADE) VALUES ('77800-000', 'Rodovia BR-153', 64001)",
    "INSERT INTO NOVRA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, NOME_FANTASIA, CNPJ, INSCRICAO_ESTADUAL, UF, CEP, ENDERECO, NUMERO, BAIRRO, "
    "FONE, TIPO_PESSOA, RAMO_ATIVIDADE) VALUES (1, 'Frigorífico Boi Dourado Ltda', 'Boi Dourado', '11.222.333/0001-81', '29.000.001-0', 'TO', "
    "'77800-000', 'Rodovia BR-153', 'km 5', 'Setor Industrial', '(63) 3411-0000', 'J', 'FRIG')",
    "INSERT INTO NOVRA_FIN.CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL, CGC, TIPO_PESSOA, INSCRICAO_ESTADUAL, UF, CIDADE, CODIGO_MUNICIPIO_IBGE, "
    "ENDERECO, NUMERO, BAIRRO, CEP, FONE) VALUES (20, 'Carnes Boi Ltda', '60.701.190/0001-04', 'J', '12345678', 'TO', 'Palmas', 1721000, "
    "'Quadra 104 Norte', '10', 'Centro', '77001-002', '63 3215-1000')",
    "INSERT INTO NOVRA_VEN.TRANSPORTADORA (SEQUENCIAL_TRANSPORTADORA, RAZAO_SOCIAL, CGC, TIPO_PESSOA, INSCRICAO_ESTADUAL, ENDERECO, CIDADE, UF) "
    "VALUES (7, 'Transportes Rápidos Ltda', '33.009.911/0025-06', 'J', 'ISENTO', 'Av. Goiás 100', 'Goiânia', 'GO')",
    "INSERT INTO NOVRA_VEN.CATEGORIA_PEDIDO (SEQUENCIAL_CATEGORIA_PEDIDO, DESCRICAO, GERA_DOC_SEM_VALIDADE_FISCAL) VALUES (5, 'Venda', 0)",
    "INSERT INTO NOVRA_VEN.CONDICAO_PAGAMENTO (SEQUENCIAL_CONDICAO_PAGAMENTO, DESCRICAO, TIPO_CONDICAO) VALUES (3, '30/60', 1)",
    "INSERT INTO NOVRA_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA, PLACA_VEICULO, UF_PLACA, NUMERO_LACRE, NOME_MOTORISTA) "
    "VALUES (300, 1, 'ABC-1234', 'TO', 'L-9', 'João')",
    "INSERT INTO NOVRA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA, CODIGO_CLIENTE, NUMERO_PEDIDO, ORDEM_CARREGAMENTO, "
    "SEQUENCIAL_CONDICAO_PAGAMENTO) VALUES (400, 300, 1, 20, 8001, 2, 3)",
    "INSERT INTO NOVRA_MAT.NATUREZA_OPERACAO (TIPO_NATUREZA, CODIGO_NATUREZA_OPERACAO, DESCRICAO) VALUES ('S', 5101, 'Venda de produção do estabelecimento')",
    "INSERT INTO NOVRA_FIS.CLASSIFICACAO_FISCAL (ID_CLASSIFICACAO_FISCAL, CODIGO_NCM) VALUES (1, '0201.30.00')",
    "INSERT INTO NOVRA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, DESCRICAO_FATURAMENTO, ID_CLASSIFICACAO_FISCAL, CST_PIS, "
    "ALIQUOTA_PIS, CST_COFINS, ALIQUOTA_COFINS, CODIGO_UNIDADE_MEDIDA) VALUES (1, 101, 'Picanha', 'Picanha bovina', 1, '01', 1.65, '01', 7.6, 'KG')",
};

// One company, customer, carrier, load list and order, shared by all the invoices a test adds with
// nota(). A test inserts its rows, changes what its case needs, calls gera() and then reads the
// results from the folder, the database and the members gera() fills. The folder path is stored in
// the parameters row, so pasta has to exist before SetUp writes that row.
class NFeGeracao : public ModuleFixture {
protected:
    void SetUp() override
    {
        // The base comes first because the host() calls below depend on what it prepares.
        ModuleFixture::SetUp();
        ASSERT_TRUE(pasta.isValid());
        for (const char *sql : kRows)
            host(QString::fromUtf8(sql));
        // Emitter type 2 is the one that writes a file, and environment 2 is homologation; tests
        // of the other paths update this row. The version and the IP carry blanks on purpose: the
        // expected record is "A|2.00|" and the expected page address has no blanks, so both must
        // be trimmed. Two decimals for the weight turn 100.456 into 100.46.
        host(QStringLiteral("INSERT INTO NOVRA_VEN.PARAMETROS (CODIGO_EMPRESA, TIPO_EMISSOR, PASTA_DESTINO_NFE, IDENTIFICACAO_AMBIENTE_NFE, "
                            "VERSAO_XML_NFE, VERSAO_PROCESSO_EMISSAO_NFE, EXIBE_VALOR_FRETE_NFE, EXIBE_PESO_NFE_SAIDA, CASA_DECIMAL_PESO_NFE, "
                            "IP_NFE, PORTA_NFE) VALUES (1, 2, :pasta, 2, ' 2.00 ', 'NOVRA 1.0', 1, 1, 2, ' 10.0.0.5 ', 8080)"),
             {{QStringLiteral("pasta"), pasta.path()}});
        host(QStringLiteral("BEGIN NOVRA.PKG_NOVRA.SET_EMPRESA(1); END;"));
        m_executor = DefineExecutorArquivo([this](const QString &verbo, const QString &alvo) {
            abertos << verbo + QLatin1Char(' ') + alvo;
            return true;
        });
    }
    void TearDown() override
    {
        // The lambda set in SetUp holds this fixture's address, so it has to be replaced before
        // the fixture is destroyed; a later call through it would write to a dead object.
        DefineExecutorArquivo(m_executor);
        ModuleFixture::TearDown();
    }

    // An invoice of load list 300 with one item of 100.5 kg at 10.00 (CST 000, PIS and COFINS
    // 01) and its ICMS, PIS and COFINS tax lines.
    void nota(int sequencial, int numero, const char *cstPis = "01")
    {
        // The internal number also serves as the item's id, so two invoices in one test need
        // different values of sequencial. Load list, order, category, customer and carrier are the
        // fixed ones of kRows. The gross value repeats the item's: 100.5 x 10 = 1005.
        host(QStringLiteral("INSERT INTO NOVRA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, SERIE, SEQUENCIAL_ROMANEIO, "
                            "SEQUENCIAL_PEDIDO, SEQUENCIAL_CATEGORIA_PEDIDO, CODIGO_CLIENTE, SEQUENCIAL_TRANSPORTADORA, TIPO_FRETE, DATA_EMISSAO, "
                            "DATA_SAIDA, CODIGO_NATUREZA_OPERACAO, TOTAL_PRODUTOS, VALOR_TOTAL, FRETE, QUANTIDADE_VOLUMES, ESPECIE_VOLUMES, "
                            "PESO_LIQUIDO, PESO_BRUTO) VALUES (:s, 1, :n, '1', 300, 400, 5, 20, 7, 'F', TO_DATE('19/12/2026', 'DD/MM/YYYY'), "
                            "TO_DATE('19/12/2026', 'DD/MM/YYYY'), 5101, 1005, 1005, 0, 3, 'CAIXA', 100.456, 110)"),
             {{QStringLiteral("s"), sequencial}, {QStringLiteral("n"), numero}});
        host(QStringLiteral("INSERT INTO NOVRA_VEN.ITEM_SAIDA_PRODUTO (ID_ITEM_SAIDA_PRODUTO, SEQUENCIAL_NOTA_SAIDA, SEQUENCIAL_PRODUTO, QUANTIDADE, "
                            "PESO, UNIDADE, TIPO_UNIDADE_MEDIDA, VALOR_UNITARIO, VALOR_TOTAL, CFOP, ALIQUOTA_ICMS, CODIGO_SITUACAO_TRIBUTARIA, NUMERO_ITEM) "
                            "VALUES (:s, :s, 1, 100.5, 100.5, 'KG', 'P', 10, 1005, '5101', 12, '000', 1)"),
             {{QStringLiteral("s"), sequencial}});
        if (QLatin1String(cstPis) != QLatin1String("01"))
            host(QStringLiteral("UPDATE NOVRA_VEN.PRODUTO SET CST_PIS = :c WHERE SEQUENCIAL_PRODUTO = 2"), {{QStringLiteral("c"), QString::fromLatin1(cstPis)}});
        // Tax types 1, 3 and 4 are ICMS, PIS and COFINS, with the amounts of 1005.00 at 12%, 1.65%
        // (16.5825, kept as 16.58) and 7.6%. Just the ICMS line has an observation, so the Z
        // record shows both forms: "Aliq.: 12,00 ICMS;" and "Aliq.: 1,65 ;".
        const struct {
            int tipo;
            double aliquota, valor;
            const char *obs;
        } linhas[] = {{1, 12, 120.60, "ICMS"}, {3, 1.65, 16.58, nullptr}, {4, 7.6, 76.38, nullptr}};
        // The id is the invoice's number times ten plus the tax type: 1000 gives 10001, 10003 and
        // 10004, and 1001 starts at 10011. The types stay below ten, so the lines of two invoices
        // cannot collide. A missing observation is bound as an empty QVariant, that is, as NULL.
        for (const auto &l : linhas)
            host(QStringLiteral("INSERT INTO NOVRA_FIS.TRIBUTACAO_SAIDA (ID_TRIBUTACAO_SAIDA, SEQUENCIAL_NOTA_SAIDA, CODIGO_NATUREZA_OPERACAO, "
                                "TIPO_IMPOSTO, TIPO_TRIBUTACAO, BASE_CALCULO, ALIQUOTA, IMPOSTO_DEBITADO, OBSERVACOES) VALUES (:id, :s, 5101, :t, 1, 1005, :a, :v, :o)"),
                 {{QStringLiteral("id"), sequencial * 10 + l.tipo},
                  {QStringLiteral("s"), sequencial},
                  {QStringLiteral("t"), l.tipo},
                  {QStringLiteral("a"), l.aliquota},
                  {QStringLiteral("v"), l.valor},
                  {QStringLiteral("o"), l.obs ? QVariant(QString::fromLatin1(l.obs)) : QVariant()}});
    }
    void titulos(int sequencial)
    {
        // Two receivables of 502.50 make up the invoice's 1005.00, due 30 and 60 days after
        // 19/12/2026, on 18/01/2027 and 17/02/2027. Their ids 501 and 502 are fixed, so a test can
        // call this for one invoice only.
        host(QStringLiteral("INSERT INTO NOVRA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, NUMERO_TITULO, VALOR, DATA_EMISSAO, DATA_VENCIMENTO) "
                            "VALUES (501, '55/1', 502.50, TO_DATE('19/12/2026', 'DD/MM/YYYY'), TO_DATE('18/01/2027', 'DD/MM/YYYY'))"));
        host(QStringLiteral("INSERT INTO NOVRA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, NUMERO_TITULO, VALOR, DATA_EMISSAO, DATA_VENCIMENTO) "
                            "VALUES (502, '55/2', 502.50, TO_DATE('19/12/2026', 'DD/MM/YYYY'), TO_DATE('17/02/2027', 'DD/MM/YYYY'))"));
        for (int t : {501, 502})
            host(QStringLiteral("INSERT INTO NOVRA_FIN.RELACIONAMENTO_TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, SEQUENCIAL_NOTA_SAIDA) VALUES (:t, :s)"),
                 {{QStringLiteral("t"), t}, {QStringLiteral("s"), sequencial}});
    }

    void gera(const TNronf &notas, double nfini = -1, const QString &tipo = QStringLiteral("F"))
    {
        // The form has no parent and belongs to this pointer, so it is gone when gera() returns.
        // What a test wants to check must therefore be copied into the fixture's members before
        // that.
        std::unique_ptr<TF_NFe> f(CreateForm<TF_NFe>(nullptr));
        // The global stands in for the open form while the call runs. It is set back to null on
        // both ways out, since it would otherwise point to a destroyed form.
        F_NFe = f.get();
        // An empty function unless the test has set one, so a test that wants a failure at a log
        // row assigns antesDoLog before calling gera().
        f->antesDoLog = antesDoLog;
        // The signal fires when the value changes, so a value set twice in a row is noted once.
        // The list is not cleared here: a second gera() in the same test adds to it.
        QObject::connect(f->GaugeProgressao, &QProgressBar::valueChanged, [this](int v) { gauge.push_back(v); });
        try {
            // With nfini at its default of -1 the invoices keep their own numbers even in
            // homologation: invoice 55 is written as 55. A value such as 1000 starts the numbering
            // there.
            f->gerarNFe(notas, int(notas.size()), tipo, nfini, 1);
        } catch (...) {
            // The file name is copied on failure too, so that a test can check it stayed empty.
            // The bare throw passes on the same exception object, and the tests can compare its
            // message.
            F_NFe = nullptr;
            arquivo = f->arquivoGerado;
            throw;
        }
        arquivo = f->arquivoGerado;
        // isHidden() tells whether the label itself was hidden, whatever the state of the form
        // around it; isVisible() would also be false for a shown label on a form that is not on
        // screen. These values are not updated when the call throws.
        rotulos = {f->lblBuscandoNFs->isHidden(), f->lblMontandoNFe->isHidden(), f->lblGravandoNFe->isHidden()};
        F_NFe = nullptr;
    }
    // Reads the folder anew at each call and filters by no extension, so a file left behind under
    // another ending would also break the checks for an empty folder.
    QStringList arquivos() const { return QDir(pasta.path()).entryList(QDir::Files); }
    QString conteudo(const QString &caminho) const { return nfe_texto_teste::conteudoArquivo(caminho); }
    // Has to be called before gera(), as the list form opens during that call. The vector is
    // filled then and read afterwards.
    void esperaLista(std::vector<QStringList> &linhas) { nfe_texto_teste::esperaLista(modal, linhas); }

    QTemporaryDir pasta;
    ScopedModal modal;
    QStringList abertos;
    QString arquivo;
    std::vector<int> gauge;
    std::vector<bool> rotulos;
    // Receives the internal number of the invoice whose log row is about to be written.
    std::function<void(int)> antesDoLog;
    // The executor found at SetUp, kept to be put back.
    TExecutorArquivo m_executor;
};

// The access key of invoice 1000 number 55, series 1, of 19/12/2026: state 17, the company's
// CNPJ, model 55, normal emission, the internal number as numeric code, and its digit.
QString chave55()
{
    // The parts add up to 2 + 4 + 14 + 2 + 3 + 9 + 1 + 8 = 43 digits, and the check digit makes
    // 44. The numeric code has eight digits here, while the B record writes the same internal
    // number with nine, as 000001000.
    const QString k43 = QStringLiteral("17" "2612" "11222333000181" "55" "001" "000000055" "1" "00001000");
    return k43 + QString::number(chaves::digito(k43));
}

// The invoice's records as the layout gives them from the fixture's rows: accents taken out,
// the numbers formatted by the queries, the observations of its three tax lines.
QString textoEsperado(const QString &nNF = QStringLiteral("55"), bool comTitulos = true)
{
    // The key is that of invoice 1000 with number 55 and does not follow nNF, which changes just
    // the B and Y02 records. Its last digit is repeated in the B record. In the records a lone
    // blank and an empty field are different contents: "| |" is not "||".
    const QString k = chave55();
    QStringList r = {
        QStringLiteral("A|2.00|NFe%1|").arg(k),
        QStringLiteral("B|17|000001000|Venda de producao do estabelecimento|1|55|1|%1|2026-12-19|2026-12-19|1|1702109|1|1|%2|2|1|3|NOVRA 1.0|")
            .arg(nNF, k.right(1)),
        QStringLiteral("C|Frigorifico Boi Dourado Ltda|Boi Dourado|290000010| | | |"),
        QStringLiteral("C02|11222333000181|"),
        QStringLiteral("C05|Rodovia BR-153|km 5| |Setor Industrial|1702109|Araguaina|TO|77800000|1058|BRASIL|6334110000|"),
        // TO registrations have nine digits: 12345678 completed with a zero.
        QStringLiteral("E|Carnes Boi Ltda|012345678| |"),
        QStringLiteral("E02|60701190000104|"),
        QStringLiteral("E05|Quadra 104 Norte|10| |Centro|1721000|Palmas|TO|77001002|1058|BRASIL|6332151000|"),
        QStringLiteral("H|1| |"),
        // 100.5 kg at 10.0000: 1005.00
        QStringLiteral("I|101| |Picanha bovina (100.5000)|02013000| | |5101|KG|100.5000|10.0000|1005.00| |KG|100.5000|10.0000| | | |"),
        QStringLiteral("M|"),
        QStringLiteral("N|"),
        // 12% of 1005.00
        QStringLiteral("N02|0|00|3|1005.00|12.00|120.60|"),
        QStringLiteral("Q|"),
        // 1.65% of 1005.00 = 16.5825
        QStringLiteral("Q02|01|1005.00|1.65|16.58|"),
        QStringLiteral("R|16.58|"),
        QStringLiteral("R02|1005.00|1.65|"),
        QStringLiteral("S|"),
        // 7.60% of 1005.00 = 76.38
        QStringLiteral("S02|01|1005.00|7.60|76.38|"),
        QStringLiteral("W|"),
        QStringLiteral("W02|1005.00|120.60|0.00|0.00|1005.00|0.00| |0.00| |0.00|16.58|76.38|0.00|1005.00|"),
        QStringLiteral("X|1|"),
        // The carrier's "ISENTO" as a single blank.
        QStringLiteral("X03|Transportes Rapidos Ltda| |Av. Goias 100|GO|Goiania|"),
        QStringLiteral("X04|33009911002506|"),
        QStringLiteral("X18|ABC1234|TO| |"),
        // 100.456 kg to two decimals, written with three.
        QStringLiteral("X26|3|CAIXA| | |100.460|110.000|"),
        QStringLiteral("X33|L-9|"),
        QStringLiteral("Y|"),
    };
    // With receivables, Y02 carries the invoice number and their sum, 2 x 502.50 = 1005.00,
    // followed by one Y07 for each, with its due date as year-month-day. Without any, Y02 is still
    // written, with its fields empty rather than blank, and no Y07 follows.
    if (comTitulos)
        r << QStringLiteral("Y02|%1|1005.00| |1005.00|").arg(nNF) << QStringLiteral("Y07|55/1|2027-01-18|502.50|")
          << QStringLiteral("Y07|55/2|2027-02-17|502.50|");
    else
        r << QStringLiteral("Y02|||||");
    // The observations are text for a reader, so their amounts have the Brazilian form, 1.005,00,
    // while the fields of the other records use a point and no thousands mark. Each tax line
    // closes with a semicolon and two blanks, the last one included, which is why two blanks stand
    // before the final bar.
    r << QStringLiteral("Z| |Romaneio: 300. Nro pedido: 8001. Seq.: 2. Motorista: Joao. Nro lacre: L-9. "
                        "Nat. Op.: 5101 Base Calc. Prod.: 1.005,00 Valor ICMS Prod.: 120,60 Aliq.: 12,00 ICMS;  "
                        "Nat. Op.: 5101 Base Calc. Prod.: 1.005,00 Valor PIS Prod.: 16,58 Aliq.: 1,65 ;  "
                        "Nat. Op.: 5101 Base Calc. Prod.: 1.005,00 Valor COFINS Prod.: 76,38 Aliq.: 7,60 ;  |");
    // A carriage return separates the records and also ends the last one; join() alone would leave
    // that one out.
    return r.join(QLatin1Char('\r')) + QLatin1Char('\r');
}


TEST_F(NFeGeracao, OneInvoiceIsWrittenToTheFolderAndLogged)
{
    nota(1000, 55);
    titulos(1000);
    gera({1000});
    // An ASSERT rather than an EXPECT, because front() on an empty list in the next line is
    // undefined.
    ASSERT_EQ(arquivos().size(), 1);
    const QString nome = arquivos().front();
    // NFe_<lowest>-<highest>_<user>_<DDMMYYYYHHMMSS>(Romaneio_<load list>).txt
    const QRegularExpression forma(QStringLiteral("^NFe_55-55_%1_(\\d{14})\\(Romaneio_300\\)\\.txt$")
                                       .arg(QRegularExpression::escape(UsuarioBanco().remove(QRegularExpression(QStringLiteral(R"([\\/:*?"<>|])"))))));
    // The moment of writing is not fixed by the test, so the pattern asks for fourteen digits and
    // no particular time. The database user's name first loses the characters a file name cannot
    // hold, then is escaped, as any other sign with a meaning in a pattern would change the match.
    EXPECT_TRUE(forma.match(nome).hasMatch()) << nome.toStdString();
    EXPECT_EQ(registrosDe(conteudo(pasta.filePath(nome))), registrosDe(QStringLiteral("NOTA FISCAL|1|\r") + textoEsperado()));
    // The dialog names the file without its path and gives the folder on a second line, with a
    // carriage return between them.
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Arquivo ") + nome + QStringLiteral(" gerado com sucesso!\rSalvo em: ") + pasta.path());
    // The text kept for the invoice starts with its own count.
    EXPECT_EQ(registrosDe(hostScalar(QStringLiteral("SELECT NFE FROM NOVRA_MAT.ARQUIVO_TEXTO_NFE WHERE SEQUENCIAL_NOTA_SAIDA = 1000")).toString()),
              registrosDe(QStringLiteral("NOTA FISCAL|1|\r") + textoEsperado()));
    // The comparison with USER is made inside the database, so the test need not know which user
    // it runs as.
    EXPECT_EQ(hostScalar(QStringLiteral("SELECT CASE WHEN USUARIO_CRIACAO = USER AND DATA_CRIACAO IS NOT NULL THEN 1 ELSE 0 END "
                                        "FROM NOVRA_MAT.ARQUIVO_TEXTO_NFE WHERE SEQUENCIAL_NOTA_SAIDA = 1000")).toInt(),
              1);
    // The progress: the gauge per invoice, the three steps shown, key 2 emptied.
    EXPECT_EQ(gauge, (std::vector<int>{0, 1}));
    // False means not hidden: all three labels are left showing at the end of the call.
    EXPECT_EQ(rotulos, (std::vector<bool>{false, false, false}));
    EXPECT_EQ(hostScalar(QStringLiteral("SELECT COUNT(*) FROM NOVRA.CLAUSULA_IN WHERE CHAVE = 2")).toInt(), 0);
    // No form was opened, since with the one invoice written there is nothing to list.
    EXPECT_TRUE(modal->shown.isEmpty());
}

// What the header and item queries give in the cases the layout names, each on a fresh
// database and checked on the records it changes.
struct CasoCabecalho {
    // Becomes part of the test's name, so it must be unique in the table and made of letters and
    // digits.
    const char *nome;
    // Run after the invoice is inserted. The database then holds one customer, one order and one
    // invoice, so most updates do without a WHERE.
    std::vector<const char *> sql;
    std::vector<const char *> registros;  // records the text holds (each the start of a record)
    std::vector<const char *> ausentes;   // texts it must not hold
};

const char kObsIcms[] = "Nat. Op.: 5101 Base Calc. Prod.: 1.005,00 Valor ICMS Prod.: 120,60 Aliq.: 12,00 ICMS;  ";

// Some cases differ from the base text by one rule. The foreign customer keeps 12345678 as it is,
// where a TO customer gets 012345678. A price table with 12.5 and 11 gives 12.50, and the 99 of
// table 8 is ignored. With freight type F and a carrier whose document is 'sem', the customer
// takes the carrier's place, street and number in one field. Type C without a carrier turns X|1|
// into X|0|, and X05 replaces X04.
const CasoCabecalho kCasosCabecalho[] = {
    {"ForeignCustomer",
     {"INSERT INTO NOVRA_VEN.ENTIDADE (ID_ENTIDADE, NOME, CODIGO_PAIS, NOME_PAIS) VALUES (30, 'Carnes', 1600, 'China')",
      "UPDATE NOVRA_FIN.CLIENTE SET TIPO_PESSOA = 'E', UF = 'EX', CGC = NULL, ID_ENTIDADE = 30",
      "UPDATE NOVRA_VEN.PRODUTO SET DESCRICAO_EXPORTACAO = 'Beef picanha'"},
     // A blank document, the exterior's city and state, the country's code and name in capitals.
     {"E|Carnes Boi Ltda|12345678| |", "E03| |", "E05|Quadra 104 Norte|10| |Centro|9999999|Exterior|EX|77001002|1600|CHINA|6332151000|",
      "I|101| |Beef picanha (100.5000)|02013000|",
      "Z| |Pais destino: China. Romaneio: 300. Nro pedido: 8001. Seq.: 2. Motorista: Joao. Nro lacre: L-9. Nat. Op.: 5101 "},
     {}},
    {"NoFreightSealOrObservations",
     {"UPDATE NOVRA_VEN.ROMANEIO SET NUMERO_LACRE = NULL, NOME_MOTORISTA = NULL",
      "UPDATE NOVRA_VEN.PEDIDO SET NUMERO_PEDIDO = NULL, ORDEM_CARREGAMENTO = NULL"},
     {"X33| |", "Z| |Romaneio: 300. Nat. Op.: 5101 "},
     {"Nro lacre", "Motorista", "Valor frete", "Nro pedido"}},
    {"PriceBelowTheTaxAgenda",
     {"INSERT INTO NOVRA.CONFIG_NOVRA (TABELA_PAUTA) VALUES (9)",
      "INSERT INTO NOVRA_VEN.ITEM_TABELA_PRECO (SEQUENCIAL_ITEM_TABELA_PRECO, SEQUENCIAL_TABELA_PRECO, SEQUENCIAL_PRODUTO, VALOR_UNITARIO) VALUES (1, 9, 1, 12.5)",
      "INSERT INTO NOVRA_VEN.ITEM_TABELA_PRECO (SEQUENCIAL_ITEM_TABELA_PRECO, SEQUENCIAL_TABELA_PRECO, SEQUENCIAL_PRODUTO, VALOR_UNITARIO) VALUES (2, 9, 1, 11)",
      "INSERT INTO NOVRA_VEN.ITEM_TABELA_PRECO (SEQUENCIAL_ITEM_TABELA_PRECO, SEQUENCIAL_TABELA_PRECO, SEQUENCIAL_PRODUTO, VALOR_UNITARIO) VALUES (3, 8, 1, 99)"},
     // The highest positive price of the agenda's table, not of another table.
     {"H|1|Pauta Fiscal: Prod.: 101 Valor Pauta: 12.50.|"},
     {}},
    {"FreightShown",
     {"UPDATE NOVRA_MAT.NOTA_SAIDA SET FRETE = 1234.5"},
     {"W02|1005.00|120.60|0.00|0.00|1005.00|1234.50| |0.00| |0.00|16.58|76.38|0.00|1005.00|",
      "Z| |Romaneio: 300. Nro pedido: 8001. Seq.: 2. Motorista: Joao. Valor frete: 1.234,50. Nro lacre: L-9. Nat. Op.: 5101 "},
     {}},
    {"CarrierWithoutCnpjOnCustomersFreight",
     {"UPDATE NOVRA_VEN.TRANSPORTADORA SET CGC = 'sem'"},
     {"X03|Carnes Boi Ltda|012345678|Quadra 104 Norte 10|TO|Palmas|", "X04|60701190000104|"},
     {}},
    {"NoCarrier",
     {"UPDATE NOVRA_MAT.NOTA_SAIDA SET SEQUENCIAL_TRANSPORTADORA = NULL, TIPO_FRETE = 'C'"},
     {"X|0|", "X03| | | | | |", "X05||"},
     {}},
    {"CategoryOfTheOrder",
     {"UPDATE NOVRA_MAT.NOTA_SAIDA SET SEQUENCIAL_CATEGORIA_PEDIDO = NULL", "UPDATE NOVRA_VEN.PEDIDO SET SEQUENCIAL_CATEGORIA_PEDIDO = 5"},
     {"X33|L-9|"},
     {}},
    {"AgribusinessPropertyAsAddressee",
     {"UPDATE NOVRA_FIS.EMPRESA SET RAMO_ATIVIDADE = 'AGRI'",
      "INSERT INTO NOVRA_VEN.ENTIDADE (ID_ENTIDADE, NOME, INSCRICAO_ESTADUAL, ENDERECO, NUMERO, BAIRRO, CIDADE, UF, CODIGO_MUNICIPIO_IBGE, CEP, FONE) "
      "VALUES (31, 'Fazenda Boa Vista', '1234567', 'Rodovia TO-010 km 12', '12', 'Zona Rural', 'Palmas', 'TO', 1721000, '77000-000', '63 3216-0000')",
      "INSERT INTO NOVRA_PEC.PROPRIEDADE_RURAL (ID_PROPRIEDADE_RURAL, DESCRICAO, ID_ENTIDADE, CEP) VALUES (5, 'Boa Vista', 31, '77001-500')",
      "UPDATE NOVRA_MAT.NOTA_SAIDA SET ID_PROPRIEDADE_RURAL = 5"},
     // The property's registration (completed to TO's nine digits as a legal person's), street, no
     // number, "Sem bairro", city, state, its own postal code, country and phone.
     {"E|Carnes Boi Ltda|001234567| |", "E05|Rodovia TO-010 km 12|SN| |Sem bairro|1721000|Palmas|TO|77001500|1058|BRASIL|6332160000|"},
     {}},
    {"DeliveryPlace",
     {"INSERT INTO NOVRA_FIN.CIDADE (ID_CIDADE, DESCRICAO, UF, CODIGO_MUNICIPIO_IBGE) VALUES (79001, 'Palmas', 'TO', 1721000)",
      "INSERT INTO NOVRA_FIN.CEP (CEP, LOGRADOURO, CODIGO_CIDADE) VALUES ('77020-010', 'Rua do Porto', 79001)",
      "INSERT INTO NOVRA_FIN.LOCAL_ENTREGA (SEQUENCIAL_LOCAL_ENTREGA, CODIGO_CLIENTE, ENDERECO, NUMERO, BAIRRO, CIDADE, CEP, UF) "
      "VALUES (8, 20, 'Rua do Porto', '45', 'Setor Sul', 'Palmas', '77020-010', 'TO')",
      "UPDATE NOVRA_VEN.PEDIDO SET SEQUENCIAL_LOCAL_ENTREGA = 8"},
     // After E05, the customer's document and the place's address with its postal code's city.
     {"G|60701190000104|Rua do Porto|45| |Setor Sul|1721000|Palmas|TO|"},
     {}},
    {"WeightsAndFreightHidden",
     {"UPDATE NOVRA_VEN.PARAMETROS SET EXIBE_PESO_NFE_SAIDA = 0, EXIBE_VALOR_FRETE_NFE = 0"},
     {"X26|3|CAIXA| | | | |", "W02|1005.00|120.60|0.00|0.00|1005.00| | |0.00| |0.00|16.58|76.38|0.00|1005.00|"},
     {}},
    {"PublicBodyAndIcmsRuleObservations",
     {"UPDATE NOVRA_VEN.CATEGORIA_PEDIDO SET VENDA_ORGAO_PUBLICO = 1, COBRA_ICMS_FRETE = 1",
      "UPDATE NOVRA_VEN.PRODUTO SET SEQUENCIAL_GRUPO_ICMS = 4",
      "INSERT INTO NOVRA_VEN.ITEM_GRUPO_ICMS (ID_ITEM_GRUPO_ICMS, SEQUENCIAL_GRUPO_ICMS, SEQUENCIAL_CATEGORIA_PEDIDO, DESTINO, OBSERVACAO) "
      "VALUES (1, 4, 5, 17, 'ICMS diferido conforme RICMS')",
      "INSERT INTO NOVRA_VEN.ITEM_GRUPO_ICMS (ID_ITEM_GRUPO_ICMS, SEQUENCIAL_GRUPO_ICMS, SEQUENCIAL_CATEGORIA_PEDIDO, DESTINO, OBSERVACAO) "
      "VALUES (2, 4, 5, 35, 'de outro estado')"},
     // 12% of 1005.00 given off; the tax lines not stated for a category charging ICMS on freight;
     // the rule of the customer's state only.
     {"Z| |Romaneio: 300. Nro pedido: 8001. Seq.: 2. Motorista: Joao. Nro lacre: L-9. VALOR DO ICMS DESCONTADO R$ 120,60 ICMS diferido conforme RICMS |"},
     {"Nat. Op.", "de outro estado"}},
};

// Takes the fixture's SetUp for each case, so the changes one case makes to the shared rows are
// not there for the next.
class NFeGeracaoCabecalho : public NFeGeracao, public ::testing::WithParamInterface<CasoCabecalho> {};

TEST_P(NFeGeracaoCabecalho, RecordsFromTheRows)
{
    const CasoCabecalho &c = GetParam();
    nota(2001, 55);
    // After nota(), because several cases update NOTA_SAIDA: run earlier, they would find no row
    // and change nothing, without an error.
    for (const char *sql : c.sql)
        host(QString::fromUtf8(sql));
    gera({2001});
    ASSERT_EQ(arquivos().size(), 1);
    const QString texto = conteudo(pasta.filePath(arquivos().front()));
    // Split into records so that a match has to begin at a record's start; "X|0|" found in the
    // middle of another record would not count.
    const QStringList registros = texto.split(QLatin1Char('\r'));
    for (const char *r : c.registros)
        EXPECT_TRUE(std::any_of(registros.begin(), registros.end(), [r](const QString &l) { return l.startsWith(QString::fromUtf8(r)); }))
            << r << "\n" << texto.toStdString();
    // Here the whole text is searched, so the words may not turn up in any record. "Valor frete",
    // for one, must go together with its label when the freight is zero.
    for (const char *a : c.ausentes)
        EXPECT_FALSE(texto.contains(QString::fromUtf8(a))) << a;
}

// Names each test after its case instead of its position, so that a case added in the middle does
// not rename the others.
INSTANTIATE_TEST_SUITE_P(Casos, NFeGeracaoCabecalho, ::testing::ValuesIn(kCasosCabecalho),
                         [](const ::testing::TestParamInfo<CasoCabecalho> &i) { return std::string(i.param.nome); });

TEST_F(NFeGeracao, SecondExportUpdatesTheLogRow)
{
    nota(1000, 55);
    gera({1000});
    // Both columns get values the generator would not write, so a row left untouched by the second
    // export is told apart from one written again with the same text.
    host(QStringLiteral("UPDATE NOVRA_MAT.ARQUIVO_TEXTO_NFE SET NFE = 'antigo', USUARIO_CRIACAO = 'OUTRO'"));
    gera({1000});
    // One row after two exports: the second replaced the first's text instead of adding a row. The
    // files are not counted, because their names go down to the second and two quick calls may
    // give the same name.
    EXPECT_EQ(hostScalar(QStringLiteral("SELECT COUNT(*) FROM NOVRA_MAT.ARQUIVO_TEXTO_NFE")).toInt(), 1);
    EXPECT_EQ(registrosDe(hostScalar(QStringLiteral("SELECT NFE FROM NOVRA_MAT.ARQUIVO_TEXTO_NFE")).toString()),
              registrosDe(QStringLiteral("NOTA FISCAL|1|\r") + textoEsperado(QStringLiteral("55"), false)));
    // The update also takes over the creation user: 'OUTRO' is gone.
    EXPECT_EQ(hostScalar(QStringLiteral("SELECT CASE WHEN USUARIO_CRIACAO = USER THEN 1 ELSE 0 END FROM NOVRA_MAT.ARQUIVO_TEXTO_NFE")).toInt(), 1);
}

// In homologation the numbers run from nfini in invoice-number order; in production the
// invoices keep their own.
TEST_F(NFeGeracao, HomologationNumbersFromTheFirstFormNumberProductionKeepsTheInvoices)
{
    // The internal numbers are deliberately not in the order of the invoice numbers. By invoice
    // number the order is 1002 (55), 1003 (56), 1001 (57), so a numbering that followed the list
    // passed to the call would give other pairs.
    nota(1001, 57);
    nota(1002, 55);
    nota(1003, 56);
    gera({1001, 1002, 1003}, 1000);
    ASSERT_EQ(arquivos().size(), 1);
    EXPECT_TRUE(arquivos().front().startsWith(QStringLiteral("NFe_1000-1002_"))) << arquivos().front().toStdString();
    const QString texto = conteudo(pasta.filePath(arquivos().front()));
    EXPECT_TRUE(texto.startsWith(QStringLiteral("NOTA FISCAL|3|\r")));
    QStringList numeros, cnf;
    for (const QString &r : texto.split(QLatin1Char('\r')))
        if (r.startsWith(QStringLiteral("B|"))) {
            // The record's letter is section 0, which makes the numeric code section 2 and the
            // invoice number section 7.
            numeros << r.section(QLatin1Char('|'), 7, 7);
            cnf << r.section(QLatin1Char('|'), 2, 2);
        }
    EXPECT_EQ(numeros, (QStringList{"1000", "1001", "1002"}));
    // Read together with the numbers above: 55 became 1000, 56 became 1001 and 57 became 1002. The
    // numeric code still comes from the internal number, so it identifies the invoice after
    // renumbering.
    EXPECT_EQ(cnf, (QStringList{"000001002", "000001003", "000001001"}));
    // Checked before the second call, which would add its own values to the list.
    EXPECT_EQ(gauge, (std::vector<int>{0, 1, 2, 3}));

    // Emptied so that the second call's file is the only one there. The folder is made again under
    // the same path because the parameters row still points to it.
    QDir(pasta.path()).removeRecursively();
    QDir().mkpath(pasta.path());
    host(QStringLiteral("UPDATE NOVRA_VEN.PARAMETROS SET IDENTIFICACAO_AMBIENTE_NFE = 1"));
    // The same first number of 1000 is passed, but environment 1 is production and it has no
    // effect: the name runs from 55 to 57.
    gera({1001, 1002, 1003}, 1000);
    ASSERT_EQ(arquivos().size(), 1);
    EXPECT_TRUE(arquivos().front().startsWith(QStringLiteral("NFe_55-57_"))) << arquivos().front().toStdString();
}

// In homologation an invoice the layout refuses for its tax situation takes no form number: of
// 55, 56 (PIS CST 49 has no layout record) and 57 from 1000, 55 is 1000 and 57 is 1001.
TEST_F(NFeGeracao, ARefusedInvoiceTakesNoHomologationNumber)
{
    nota(1001, 55);
    host(QStringLiteral("INSERT INTO NOVRA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, CST_PIS, CST_COFINS) VALUES (2, 102, 'Costela', '49', '01')"));
    nota(1002, 56);
    // nota() gives its item product 1, so the refusal is brought about by moving this invoice's
    // item to product 2, whose PIS CST is 49. The other two invoices keep product 1.
    host(QStringLiteral("UPDATE NOVRA_VEN.ITEM_SAIDA_PRODUTO SET SEQUENCIAL_PRODUTO = 2 WHERE SEQUENCIAL_NOTA_SAIDA = 1002"));
    nota(1003, 57);
    std::vector<QStringList> lista;
    esperaLista(lista);
    gera({1001, 1002, 1003}, 1000);
    ASSERT_EQ(arquivos().size(), 1);
    EXPECT_TRUE(arquivos().front().startsWith(QStringLiteral("NFe_1000-1001_"))) << arquivos().front().toStdString();
    QStringList numeros;
    for (const QString &r : conteudo(pasta.filePath(arquivos().front())).split(QLatin1Char('\r')))
        if (r.startsWith(QStringLiteral("B|")))
            numeros << r.section(QLatin1Char('|'), 7, 7);
    // No gap: the number 1001 that invoice 56 would have had goes to 57. A number can therefore be
    // given out only once the invoice is known to be accepted.
    EXPECT_EQ(numeros, (QStringList{"1000", "1001"}));
    ASSERT_EQ(lista.size(), 1u);
    // The list shows the invoice's own number, filled with zeros to nine digits, and not a
    // homologation number.
    EXPECT_EQ(lista[0].first(), QStringLiteral("Nota: 000000056"));
}

// The invoices the query leaves out (here: no tax line; in production a category without its
// fiscal-validity mark) and those the layout refuses are listed; the others are written; an
// internal number without any invoice is neither.
TEST_F(NFeGeracao, InvoicesNotWrittenAreListedWithTheirReason)
{
    nota(1001, 55);
    nota(1002, 56);
    // Without tax lines the header query does not return the invoice at all, which is a different
    // way out from the refusal of 57 below.
    host(QStringLiteral("DELETE FROM NOVRA_FIS.TRIBUTACAO_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = 1002"));
    host(QStringLiteral("INSERT INTO NOVRA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, CST_PIS, CST_COFINS) VALUES (2, 102, 'Costela', '49', '01')"));
    nota(1003, 57);
    host(QStringLiteral("UPDATE NOVRA_VEN.ITEM_SAIDA_PRODUTO SET SEQUENCIAL_PRODUTO = 2 WHERE SEQUENCIAL_NOTA_SAIDA = 1003"));
    std::vector<QStringList> lista;
    esperaLista(lista);
    // 99999 has no invoice and leaves no trace: it is neither counted in the file, nor listed, nor
    // a reason for the call to fail.
    gera({1001, 1002, 99999, 1003});
    ASSERT_EQ(arquivos().size(), 1);
    // The count in the first record is of the invoices written, 1, and not of the four asked for.
    EXPECT_TRUE(conteudo(pasta.filePath(arquivos().front())).startsWith(QStringLiteral("NOTA FISCAL|1|\rA|")));
    ASSERT_EQ(lista.size(), 2u);
    // An invoice left out by the query has an empty last column. A refused one, as in the next
    // entry, names the item, the tax and the code there.
    EXPECT_EQ(lista[0], (QStringList{"Nota: 000000056", "Série: 001", "Destinatário: 20 - Carnes Boi Ltda", ""}));
    EXPECT_EQ(lista[1], (QStringList{"Nota: 000000057", "Série: 001", "Destinatário: 20 - Carnes Boi Ltda",
                                     "Item 1: CST do PIS 49 sem registro no leiaute NF-e"}));
    EXPECT_EQ(hostList(QStringLiteral("SELECT SEQUENCIAL_NOTA_SAIDA FROM NOVRA_MAT.ARQUIVO_TEXTO_NFE ORDER BY 1")), QStringLiteral("1001"));
}

TEST_F(NFeGeracao, NoInvoiceMeetingTheQueryWritesNoFileAndListsEveryFound)
{
    nota(1001, 55);
    nota(1002, 56);
    // Environment and category work together: in production the mark of 0 set in kRows lets an
    // invoice through, and the 1 set in the next line leaves it out.
    host(QStringLiteral("UPDATE NOVRA_VEN.PARAMETROS SET IDENTIFICACAO_AMBIENTE_NFE = 1"));
    host(QStringLiteral("UPDATE NOVRA_VEN.CATEGORIA_PEDIDO SET GERA_DOC_SEM_VALIDADE_FISCAL = 1"));
    std::vector<QStringList> lista;
    esperaLista(lista);
    // The list follows the order of the call, so 56 (1002) comes before 55 (1001), unlike the
    // file, where the invoice number decides.
    gera({1002, 1001, 99999});
    EXPECT_TRUE(arquivos().isEmpty());
    ASSERT_EQ(lista.size(), 2u);
    EXPECT_EQ(lista[0][0], QStringLiteral("Nota: 000000056"));
    EXPECT_EQ(lista[1][0], QStringLiteral("Nota: 000000055"));
    EXPECT_EQ(hostScalar(QStringLiteral("SELECT COUNT(*) FROM NOVRA_MAT.ARQUIVO_TEXTO_NFE")).toInt(), 0);
}

// A failure at the third invoice's log row: no file, and no log row of the call.
TEST_F(NFeGeracao, FailureAtALogRowLeavesNoFileAndNoLogRow)
{
    nota(1001, 55);
    nota(1002, 56);
    nota(1003, 57);
    // The rows of 1001 and 1002 come before this failure, so the check for an empty log proves
    // that they were undone and not merely never written.
    antesDoLog = [](int sequencial) {
        if (sequencial == 1003)
            throw Exception(QStringLiteral("disco cheio"));
    };
    try {
        gera({1001, 1002, 1003});
        ADD_FAILURE() << "no failure";
    } catch (const Exception &e) {
        // The step's prefix ends in a carriage return and the first message follows it unchanged.
        EXPECT_EQ(e.Message(), QStringLiteral(" - Erro ao registro de log: \rdisco cheio"));
    }
    EXPECT_TRUE(arquivos().isEmpty());
    // gera() copied this on its way out with the exception: no file name is reported for a failed
    // call.
    EXPECT_TRUE(arquivo.isEmpty());
    EXPECT_EQ(hostScalar(QStringLiteral("SELECT COUNT(*) FROM NOVRA_MAT.ARQUIVO_TEXTO_NFE")).toInt(), 0);
}

// A failing step raises its prefix and the failure's message; nothing is written, no log row is
// kept, also when the file cannot be created.
TEST_F(NFeGeracao, AFailingStepNamesItselfAndWritesNothing)
{
    // From the last step to the first, so that each case's break is the first the call meets.
    const struct {
        // The statement that breaks a step, run just before the call. A dropped table is not made
        // again, so it stays missing for the cases after it.
        const char *sql;
        // The start of the message expected. What follows it comes from the failure itself and is
        // not compared.
        const char *prefixo;
        const char *depois;
    } casos[] = {
        {"UPDATE NOVRA_VEN.PARAMETROS SET PASTA_DESTINO_NFE = PASTA_DESTINO_NFE || '/nao/existe'", "Erro de E/S ao criar o arquivo ",
         "UPDATE NOVRA_VEN.PARAMETROS SET PASTA_DESTINO_NFE = SUBSTR(PASTA_DESTINO_NFE, 1, LENGTH(PASTA_DESTINO_NFE) - 10)"},
        {"DROP TABLE NOVRA_FIN.TIPO_COMISSAO", " - Erro ao selecionar as informações do(s) título(s): \r", nullptr},
        {"DROP TABLE NOVRA_VEN.ITEM_TABELA_PRECO", " - Erro ao selecionar os dados do(s) item(ns) da nota: \r", nullptr},
        {"DROP TABLE NOVRA_VEN.ITEM_GRUPO_ICMS", " - Erro ao selecionar as informações adicionais da nota: \r", nullptr},
        {"DROP TABLE NOVRA_FIS.DECLARACAO_PRODUCAO_NFE", " - Erro ao selecionar os dados da(s) nota(s): \r", nullptr},
    };
    nota(1001, 55);
    nota(1002, 56);
    for (const auto &c : casos) {
        SCOPED_TRACE(c.sql);
        // Dropping a table goes through administer() and the ordinary updates through host().
        if (QByteArray(c.sql).startsWith("DROP"))
            database.administer({QString::fromLatin1(c.sql)});
        else
            host(QString::fromLatin1(c.sql));
        try {
            gera({1001, 1002});
            ADD_FAILURE() << "no failure";
        } catch (const Exception &e) {
            EXPECT_TRUE(e.Message().startsWith(QString::fromUtf8(c.prefixo))) << e.Message().toStdString();
            // The message must be longer than the prefix, so a step that lost the cause of the
            // failure would be caught.
            EXPECT_GT(e.Message().size(), QString::fromUtf8(c.prefixo).size());
        }
        // Checked within the loop, so that a file or log row is put down to the case that left it.
        EXPECT_TRUE(arquivos().isEmpty());
        EXPECT_EQ(hostScalar(QStringLiteral("SELECT COUNT(*) FROM NOVRA_MAT.ARQUIVO_TEXTO_NFE")).toInt(), 0);
        if (c.depois)
            host(QString::fromLatin1(c.depois));
    }
}

TEST_F(NFeGeracao, ACallBeyondTwoHundredOrOfAnUnknownKindIsRefusedBeforeAnything)
{
    nota(1001, 55);
    // Round brackets make 201 entries of invoice 1001, braces a list with the one entry 1001. The
    // limit counts entries and not different invoices, so the repeated number is refused as well.
    // The second case has a valid size, which leaves the kind as the sole reason.
    const struct {
        TNronf notas;
        QString tipo;
        QString mensagem;
    } casos[] = {
        {TNronf(201, 1001), QStringLiteral("F"), QStringLiteral("A geração da NF-e aceita de 1 a 200 notas por vez (foram 201).")},
        {TNronf{1001}, QStringLiteral("X"), QStringLiteral("Tipo de nota desconhecido para a geração da NF-e: X")},
    };
    for (const auto &c : casos) {
        try {
            gera(c.notas, -1, c.tipo);
            ADD_FAILURE() << c.tipo.toStdString();
        } catch (const Exception &e) {
            EXPECT_EQ(e.Message(), c.mensagem);
        }
    }
    EXPECT_TRUE(arquivos().isEmpty());
    // The refusal comes before the invoices are placed under key 1, so a refused call leaves no
    // rows there for a later one to pick up.
    EXPECT_EQ(hostScalar(QStringLiteral("SELECT COUNT(*) FROM NOVRA.CLAUSULA_IN WHERE CHAVE = 1")).toInt(), 0);
}

TEST(NFeNomeArquivo, UserAndLoadListLoseTheCharactersAFileNameCannotHold)
{
    // Hour, minute and second have one digit each, to show that they are padded: 9:05:07 becomes
    // 090507.
    const QDateTime quando(QDate(2026, 12, 19), QTime(9, 5, 7));
    // The characters are dropped and not replaced, in the user's name and in the ending alike:
    // "3/0" becomes "30". Brackets and underscores stay.
    EXPECT_EQ(NomeArquivoNFe(55, 57, QStringLiteral("ana\\x|y:*?\"<>/z"), quando, QStringLiteral("(Romaneio_3/0)")),
              QStringLiteral("NFe_55-57_anaxyz_19122026090507(Romaneio_30).txt"));
    // With an empty ending, ".txt" follows the time directly.
    EXPECT_EQ(NomeArquivoNFe(1, 1, QStringLiteral("FATURISTA"), quando, QString()), QStringLiteral("NFe_1-1_FATURISTA_19122026090507.txt"));
}

// Emitter type 1: no file and no log; the invoices' NF-e under key 2 while the conference DANFE
// shows them; the transmit question only when it is on and shows one; the page on Yes.
TEST_F(NFeGeracao, EmitterTypeOneHandsOverWithTheConferenceDanfeAndThePage)
{
    // The NF-e row 900 exists apart from the invoice, and the update below ties the two together.
    // That id is what the call must place under key 2.
    host(QStringLiteral("INSERT INTO NOVRA_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, CODIGO_EMPRESA, NUMERO_DOCUMENTO, SERIE, TIPO_DOCUMENTO, CODIGO_CLIENTE_DEST) "
                        "VALUES (900, 1, 55, '1', 1, 20)"));
    nota(1001, 55);
    host(QStringLiteral("UPDATE NOVRA_MAT.NOTA_SAIDA SET ID_NOTA_FISCAL = 900 WHERE SEQUENCIAL_NOTA_SAIDA = 1001"));
    host(QStringLiteral("UPDATE NOVRA_VEN.PARAMETROS SET TIPO_EMISSOR = 1"));

    // The DANFE off: nothing shown, nothing asked.
    gera({1001});
    // The parameter for the conference DANFE is not yet set at this point, so the call ends
    // without a form and without a question.
    EXPECT_TRUE(modal->shown.isEmpty());
    EXPECT_TRUE(dialogs->shown.empty());

    host(QStringLiteral("UPDATE NOVRA_VEN.PARAMETROS SET IMPRIME_DANFE_CONFERENCIA = 1"));
    // Declared outside the handler because it fills them during gera() and they are checked after
    // it.
    QString chave2, pagina;
    // Runs while the preview is open, in the middle of gera(). The rows under key 2 exist just
    // then, as the call empties them before returning, so this is the one place to read them.
    modal->expect([this, &chave2, &pagina](TForm *form) {
        auto *p = qobject_cast<TF_Preview *>(form);
        // For another form the handler cancels and leaves both strings empty, and the checks on
        // them below then fail.
        if (!p)
            return mrCancel;
        chave2 = hostList(QStringLiteral("SELECT NUMERO FROM NOVRA.CLAUSULA_IN WHERE CHAVE = 2"));
        TCustomReport *r = p->ppViewer1->Report();
        // Prepare() lays out the pages; the count and the page text are read after it.
        r->Prepare();
        pagina = r->PageCount() > 0 ? prn::pageText(r->Document().pages[0]) : QString();
        return mrCancel;
    });
    // The answer is set up before the call, since the question comes up inside it.
    dialogs->expect(IDYES);
    gera({1001});
    EXPECT_EQ(chave2, QStringLiteral("900"));
    EXPECT_TRUE(pagina.contains(QStringLiteral("Conferência"))) << pagina.toStdString();
    EXPECT_TRUE(pagina.contains(QStringLiteral("Frigorífico Boi Dourado Ltda"))) << pagina.toStdString();
    // The payment of the invoice's order as the file's indPag: a condition of type 1.
    EXPECT_TRUE(pagina.contains(QStringLiteral("PAGAMENTO A PRAZO"))) << pagina.toStdString();
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("NF-e(s) gerada(s) com sucesso!\rDeseja transmití-la(s)?"));
    // The address is put together from the IP without its blanks and the port of the parameters
    // row. It is what the replaced executor noted; no browser starts.
    EXPECT_EQ(abertos, QStringList{QStringLiteral("open http://10.0.0.5:8080/novra-nfe/")});
    EXPECT_TRUE(arquivos().isEmpty());
    EXPECT_EQ(hostScalar(QStringLiteral("SELECT COUNT(*) FROM NOVRA_MAT.ARQUIVO_TEXTO_NFE")).toInt(), 0);
    EXPECT_EQ(hostScalar(QStringLiteral("SELECT COUNT(*) FROM NOVRA.CLAUSULA_IN WHERE CHAVE = 2")).toInt(), 0);

    // An invoice without an NF-e: the DANFE shows none, so nothing is asked.
    host(QStringLiteral("UPDATE NOVRA_MAT.NOTA_SAIDA SET ID_NOTA_FISCAL = NULL"));
    // The dialogs of the earlier calls are still in the list, so the check compares its size
    // before and after instead of asking for an empty one.
    const size_t perguntas = dialogs->shown.size();
    // The preview still opens for an invoice without an NF-e, and has to be closed by the test.
    modal->expectClose(mrCancel);
    gera({1001});
    EXPECT_EQ(dialogs->shown.size(), perguntas);
}

TEST_F(NFeGeracao, EmitterTypeOutsideOneAndTwoWritesNothing)
{
    nota(1001, 55);
    // A type that is neither 1 nor 2 is no error: the call returns without an exception, a message
    // or a form, so a caller cannot tell from it that nothing was produced.
    host(QStringLiteral("UPDATE NOVRA_VEN.PARAMETROS SET TIPO_EMISSOR = 3"));
    gera({1001});
    EXPECT_TRUE(arquivos().isEmpty());
    EXPECT_EQ(hostScalar(QStringLiteral("SELECT COUNT(*) FROM NOVRA_MAT.ARQUIVO_TEXTO_NFE")).toInt(), 0);
    EXPECT_TRUE(modal->shown.isEmpty());
    EXPECT_TRUE(dialogs->shown.empty());
}

}  // namespace
