// The incoming road on a fresh demo, through the screens' own handlers and nothing else: a
// supplier's authorised NF-e 4.00 loaded into the document manager from its file ("Carga manual de
// XML"), fetched by its key in "Dados XML", entered in the import form (entry date, category,
// "&Importar") and closed through the note's detail; then the refusals of the intake and of the
// save. Every expected value is worked out here from the document.
#include "ChaveAcessoCasos.h"
#include "ManagerEdocSimulator.h"
#include "ModuleFixture.h"
#include "NotaEntradaFixture.h"
#include "PgServer.h"
#include "ScriptedDialogs.h"
#include "ScriptedModal.h"
#include "TestDatabase.h"
#include "TestSupport.h"
#include "incoming/ImportacaoXmlComum.h"
#include "incoming/U_Dados_XML_Novo.h"
#include "incoming/U_Nota_Entrada_DE_PARA_Produtos_V3_Novo.h"
#include "incoming/U_Nota_Entrada_Detalhe_Novo.h"
#include "incoming/U_Nota_Entrada_ExportarXml.h"
#include "incoming/U_Nota_Entrada_Novo.h"
#include "incoming/U_Notas_Destinadas_Mde.h"
#include "sys/Settings.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <cmath>
#include <gtest/gtest.h>
#include <memory>

namespace {

// The document's value of a tag inside the n-th (from 0) block `bloco`, or in the whole text.
QStringList valores(const QString &xml, const QString &tag)
{
    QStringList out;
    const QRegularExpression re(QStringLiteral("<%1>([^<]*)</%1>").arg(tag));
    for (auto it = re.globalMatch(xml); it.hasNext();)
        out << it.next().captured(1);
    return out;
}

long long centavos(const QString &valor) { return std::llround(valor.toDouble() * 100); }
long long centavos(double valor) { return std::llround(valor * 100); }

class EstradaEntrada : public ::testing::Test {
protected:
    void SetUp() override
    {
        LibInit();
        database.writeSessionRows(database.connectionParams());
        DBSync(nullptr, database.host().Handle());
        // The demo company's manager account for received documents, as the service holds it.
        const auto conta = linhas(QStringLiteral("SELECT E.CNPJ, P.XML_GRUPO, P.XML_USUARIO, P.XML_SENHA FROM NOVRA_NFE.PARAMETROS P "
                                                 "JOIN NOVRA_FIS.EMPRESA E ON E.CODIGO_EMPRESA = P.CODIGO_EMPRESA WHERE P.CODIGO_EMPRESA = 1"))
                               .at(0);
        cnpj = conta[0].toString().remove(QRegularExpression(QStringLiteral("[^0-9]")));
        sim = std::make_unique<ManagerEdocSimulator>();
        sim->conta(cnpj, conta[1].toString(), conta[2].toString(), conta[3].toString());
        sim->setArquivo(dir.filePath(QStringLiteral("manager.json")));
        // The service listens where the test started it.
        database.host().connection().execute(QStringLiteral("UPDATE NOVRA_NFE.PARAMETROS SET XML_PORTA = %1 WHERE CODIGO_EMPRESA = 1").arg(sim->port()), {});
        sys::setSetting(QStringLiteral("edoc/esquema"), QStringLiteral("http"));
        ws.reset(CreateForm<TF_Nota_Entrada_Novo>());
        F_Nota_Entrada_Novo = ws.get();
        ws->FormShow();
    }
    void TearDown() override
    {
        ws.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        F_Nota_Entrada_Novo = nullptr;
        F_Nota_Entrada_Detalhe_Novo = nullptr;
        F_Dados_XML_Novo = nullptr;
        F_Nota_Entrada_DE_PARA_Produtos_V3_Novo = nullptr;
        LibExit();
    }

    std::vector<std::vector<QVariant>> linhas(const QString &sql, const std::vector<db::Param> &p = {})
    {
        return database.host().connection().execute(sql, p).result.rows;
    }
    QVariant valor(const QString &sql, const std::vector<db::Param> &p = {})
    {
        const auto r = linhas(sql, p);
        return r.empty() ? QVariant() : r[0][0];
    }
    // The saved note's header: supplier, number, key, total, situation, stored XML; empty when
    // there is no such note.
    std::vector<QVariant> cabecalho(double sequencial)
    {
        const auto r = linhas(QStringLiteral("SELECT CODIGO_FORNECEDOR, NOTA_ENTRADA, CHAVE_ACESSO_NFE, VALOR_TOTAL, SITUACAO, ARQUIVO_XML "
                                             "FROM NOVRA_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = :S"),
                              {db::Param{QStringLiteral("S"), sequencial, false}});
        return r.size() == 1 ? r[0] : std::vector<QVariant>{};
    }
    // The note's findings (description, the two values), to show why a note did not close.
    std::string divergencias(double sequencial)
    {
        QStringList t;
        for (const auto &l : linhas(QStringLiteral("SELECT DESCRICAO, VALOR_A, VALOR_B FROM NOVRA_MAT.NOTA_ENTRADA_DIVERGENCIA WHERE SEQUENCIAL_NOTA_ENTRADA = :S"),
                                    {db::Param{QStringLiteral("S"), sequencial, false}}))
            t << l[0].toString() + QLatin1Char(':') + l[1].toString() + QLatin1Char(':') + l[2].toString();
        return t.join(QStringLiteral(" | ")).toStdString();
    }
    // The note's payables against the document's instalments (due date, value to the cent, the
    // supplier), in due order; their sum in cents.
    long long confereTitulos(double sequencial, const QString &xml, int fornecedor)
    {
        const QStringList vencimentos = valores(xml, QStringLiteral("dVenc")), parcelas = valores(xml, QStringLiteral("vDup"));
        const auto titulos = linhas(QStringLiteral("SELECT TO_CHAR(DATA_VENCIMENTO, 'YYYY-MM-DD'), VALOR, CODIGO_FORNECEDOR FROM NOVRA_FIN.TITULO_PAGAR "
                                                   "WHERE SEQUENCIAL_NOTA_ENTRADA = :S ORDER BY DATA_VENCIMENTO"),
                                    {db::Param{QStringLiteral("S"), sequencial, false}});
        EXPECT_EQ(titulos.size(), size_t(parcelas.size()));
        long long soma = 0;
        for (size_t i = 0; i < titulos.size() && i < size_t(parcelas.size()); ++i) {
            EXPECT_EQ(titulos[i][0].toString(), vencimentos[int(i)]) << i;
            EXPECT_EQ(centavos(titulos[i][1].toDouble()), centavos(parcelas[int(i)])) << i;
            EXPECT_EQ(titulos[i][2].toInt(), fornecedor) << i;
            soma += centavos(titulos[i][1].toDouble());
        }
        return soma;
    }
    QString textos()
    {
        QStringList t;
        for (const auto &d : dialogs->shown)
            t << d.caption + QStringLiteral(": ") + d.text;
        return t.join(QStringLiteral(" || "));
    }

    // The fixture NF-e as the demo's supplier issued it to the demo company, its key's digit the
    // one its first 43 digits call for (in the Id and in the protocol).
    QString documento(const QString &emitente = QStringLiteral("45723174000110"), const QString &numero = QStringLiteral("1234"), int erroNoDigito = 0)
    {
        QFile f(testFixturePath(QStringLiteral("bindings/fixtures/nfe400_frigorifico.xml")));
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        QString xml = QString::fromUtf8(f.readAll());
        xml.replace(QStringLiteral("12345678000195"), emitente);
        xml.replace(QStringLiteral("<CNPJ>98765432000110</CNPJ>"), QStringLiteral("<CNPJ>") + cnpj + QStringLiteral("</CNPJ>"));
        xml.replace(QStringLiteral("<nNF>1234</nNF>"), QStringLiteral("<nNF>") + numero + QStringLiteral("</nNF>"));
        // The supplier sells from the company's own state (Gurupi, TO), as its CFOP 5101 says: an
        // issuer of another state would have to state 6101.
        xml.replace(QStringLiteral("<cUF>35</cUF>"), QStringLiteral("<cUF>17</cUF>"));
        xml.replace(QStringLiteral("<cMunFG>3550308</cMunFG>"), QStringLiteral("<cMunFG>1709500</cMunFG>"));
        const int enderecoEmitente = int(xml.indexOf(QStringLiteral("<enderEmit>")));
        xml.replace(int(xml.indexOf(QStringLiteral("<cMun>3550308</cMun>"), enderecoEmitente)), 20, QStringLiteral("<cMun>1709500</cMun>"));
        xml.replace(int(xml.indexOf(QStringLiteral("<xMun>SAO PAULO</xMun>"), enderecoEmitente)), 22, QStringLiteral("<xMun>GURUPI</xMun>"));
        xml.replace(int(xml.indexOf(QStringLiteral("<UF>SP</UF>"), enderecoEmitente)), 11, QStringLiteral("<UF>TO</UF>"));
        // Item 1 with IPI taxed at 10 % on its value (3613.95). Totals as the authority checks
        // them, with no discount and no relieved ICMS: the products' 40189.45, the freight 150.00
        // and the IPI, 43953.40 in three instalments.
        const int ipi = int(xml.indexOf(QStringLiteral("<IPINT>")));
        xml.replace(ipi, int(xml.indexOf(QStringLiteral("</IPINT>"))) + 8 - ipi,
                    QStringLiteral("<IPITrib><CST>50</CST><vBC>36139.45</vBC><pIPI>10.0000</pIPI><vIPI>3613.95</vIPI></IPITrib>"));
        xml.replace(QStringLiteral("<vIPI>0.00</vIPI>"), QStringLiteral("<vIPI>3613.95</vIPI>"));
        xml.remove(QRegularExpression(QStringLiteral("\\s*<vICMSDeson>170.98</vICMSDeson>\\s*<motDesICMS>9</motDesICMS>")));
        xml.remove(xml.indexOf(QStringLiteral("<vDesc>28.50</vDesc>")), 20);
        xml.replace(QStringLiteral("<vICMSDeson>170.98</vICMSDeson>"), QStringLiteral("<vICMSDeson>0.00</vICMSDeson>"));
        xml.replace(QStringLiteral("<vDesc>28.50</vDesc>"), QStringLiteral("<vDesc>0.00</vDesc>"));
        xml.replace(QStringLiteral("40140.00"), QStringLiteral("43953.40"));
        xml.replace(QStringLiteral("<vOrig>40168.50</vOrig>"), QStringLiteral("<vOrig>43953.40</vOrig>"));
        for (const char *d : {"<dVenc>2024-02-14</dVenc>\n          <vDup>13380.00", "<dVenc>2024-03-15</dVenc>\n          <vDup>13380.00"})
            xml.replace(QString::fromLatin1(d), QString::fromLatin1(d).replace(QStringLiteral("13380.00"), QStringLiteral("14651.13")));
        xml.replace(QStringLiteral("<vDup>13380.00"), QStringLiteral("<vDup>14651.14"));
        // The supplier's remarks hold a "|" (the manager's own delimiter) and accents, written
        // as UTF-8 without a mark, so that a character lost or recoded on the way shows.
        xml.replace(QStringLiteral("<infCpl>PEDIDO PC-000981; TEMPERATURA DE TRANSPORTE -18 C</infCpl>"),
                    QStringLiteral("<infCpl>PEDIDO PC-000981 | CORTES DE PÉS E MÃOS; TEMPERATURA DE TRANSPORTE -18 °C</infCpl>"));
        EXPECT_TRUE(xml.contains(QStringLiteral("| CORTES DE PÉS")));
        const QString antiga = valores(xml, QStringLiteral("chNFe")).value(0);
        QString c43 = antiga.left(43);
        c43.replace(0, 2, QStringLiteral("17"));
        c43.replace(25, 9, numero.rightJustified(9, QLatin1Char('0')));
        const QString chave = c43 + QString::number((chaves::digito(c43) + erroNoDigito) % 10);
        return xml.replace(antiga, chave);
    }
    static QString chaveDe(const QString &xml) { return valores(xml, QStringLiteral("chNFe")).value(0); }

    // "Carga manual de XML" of the workspace on a file holding these bytes; the service's answer.
    QString carrega(const QByteArray &bytes, const QString &nome)
    {
        const QString caminho = dir.filePath(nome);
        QFile f(caminho);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        f.close();
        dialogs->expect(IDOK, caminho);
        ws->SpeedButton3Click(nullptr);
        const QStringList log = ws->redtResultado->Lines();
        return log.size() >= 3 ? log[2] : log.join(QLatin1Char('\n'));
    }

    // "Dados XML" opened from the workspace, the key typed and "Importar" pressed; `forma` runs in
    // the import form when it opens. The intake's outcome: empty, "Abort" after a box, or the error.
    QString importa(const QString &chave, const std::function<void(TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo *)> &forma = {})
    {
        QString r;
        modal->expect([&](TForm *f) {
            auto *d = qobject_cast<TF_Dados_XML_Novo *>(f);
            EXPECT_TRUE(d);
            if (!d)
                return mrCancel;
            if (forma)
                modal->expect([&](TForm *g) {
                    auto *v3 = qobject_cast<TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo *>(g);
                    EXPECT_TRUE(v3) << g->metaObject()->className();
                    if (v3)
                        forma(v3);
                    return mrCancel;
                });
            d->edt_ChaveAcesso->SetText(chave);
            r = NotaEntradaFixture::tenta([d] { d->B_ImportaClick(d->B_Importa); });
            return mrCancel;
        });
        ws->ImportaXmlFornecedor();
        return r;
    }

    // The import form when it opens: the clerk's steps in it; the new note's detail that the
    // workspace opens after a save is left.
    void naFormaDeImportacao(const std::function<void(TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo *)> &passos)
    {
        modal->expect([this, passos](TForm *g) {
            auto *v3 = qobject_cast<TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo *>(g);
            EXPECT_TRUE(v3) << g->metaObject()->className();
            if (!v3)
                return mrCancel;
            modal->expect([](TForm *) { return mrCancel; });
            passos(v3);
            return mrCancel;
        });
    }

    // The clerk's steps in the import form: entry date, category 8301 typed and left, "&Importar".
    static QString lanca(TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo *f, const QString &entrada)
    {
        f->edt_Data->setText(entrada);
        f->edt_CategoriaEntrada->setText(QStringLiteral("8301"));
        const QString categoria = NotaEntradaFixture::tenta([f] { f->edt_CategoriaEntradaExit(f->edt_CategoriaEntrada); });
        if (!categoria.isEmpty())
            return QStringLiteral("categoria: ") + categoria;
        return NotaEntradaFixture::tenta([f] { f->B_GravaClick(f->B_Grava); });
    }

    TestDatabase database{true};
    ScopedDialogs dialogs;
    ScopedModal modal;
    QTemporaryDir dir;
    std::unique_ptr<ManagerEdocSimulator> sim;
    std::unique_ptr<TF_Nota_Entrada_Novo> ws;
    QString cnpj;
};

// From the supplier's file to the closed note: the items, the tax lines the close generates, the
// payables of the document's instalments to the cent, and the stored XML as received.
TEST_F(EstradaEntrada, AnNFeFromItsFileByItsKeyToTheClosedNoteWithItsTaxLinesAndPayables)
{
    ServerRefusals refusals;  // the road runs every statement once, none failing at the server
    const QString xml = documento();
    const QByteArray bytes = xml.toUtf8();
    const QString chave = chaveDe(xml);
    ASSERT_EQ(chave.size(), 44);
    const auto soma3 = [&](const char *tag) {
        long long t = 0;
        for (const QString &v : valores(xml, QString::fromLatin1(tag)).mid(0, 3))
            t += centavos(v);
        return t;
    };
    const long long total = centavos(valores(xml, QStringLiteral("vNF")).value(0));
    ASSERT_EQ(total, soma3("vProd") + centavos(valores(xml, QStringLiteral("vFrete")).value(0)) - centavos(valores(xml, QStringLiteral("vDesc")).value(0))
                         + centavos(valores(xml, QStringLiteral("vIPI")).last()));
    ASSERT_TRUE(carrega(bytes, QStringLiteral("nfe_serra_azul.xml")).startsWith(QStringLiteral("Arquivo importado."))) << ws->redtResultado->Lines().join('\n').toStdString();

    QString gravacao = QStringLiteral("(form not shown)");
    double sequencial = 0;
    const QString r = importa(chave, [&](TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo *f) {
        // After the save the workspace opens the new note's detail; the clerk leaves it.
        modal->expect([&](TForm *d) {
            EXPECT_TRUE(qobject_cast<TF_Nota_Entrada_Detalhe_Novo *>(d)) << d->metaObject()->className();
            return mrCancel;
        });
        EXPECT_EQ(f->codigo_fornecedor, 9483);  // the supplier's code, not its entity's id 9471
        gravacao = lanca(f, QStringLiteral("15/01/2024"));
        sequencial = f->SequencialNotaGravada;
    });
    ASSERT_EQ(r, QString()) << textos().toStdString();
    ASSERT_EQ(gravacao, QString()) << textos().toStdString();
    ASSERT_GT(sequencial, 0) << textos().toStdString();
    refusals.expectNone("incoming import");
    const std::vector<db::Param> s{db::Param{QStringLiteral("S"), sequencial, false}};

    // The header: supplier by its code, number, key, the document's total; closed by the detail.
    const std::vector<std::vector<QVariant>> nota{cabecalho(sequencial)};
    ASSERT_EQ(nota[0].size(), 6u);
    EXPECT_EQ(nota[0][0].toInt(), 9483);
    EXPECT_EQ(nota[0][1].toString(), valores(xml, QStringLiteral("nNF")).value(0));
    EXPECT_EQ(nota[0][2].toString(), chave);
    EXPECT_EQ(centavos(nota[0][3].toDouble()), total);
    EXPECT_EQ(nota[0][4].toString(), QStringLiteral("F")) << textos().toStdString() << " / " << divergencias(sequencial);
    // The stored XML is the received file's text, byte for byte.
    EXPECT_EQ(nota[0][5].toString().toUtf8(), bytes);

    // One item per document item, each of the material its supplier code stands for (by code).
    const auto itens = linhas(QStringLiteral("SELECT CODIGO_MATERIAL, VALOR_TOTAL FROM NOVRA_MAT.ITEM_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = :S "
                                             "ORDER BY CODIGO_MATERIAL"),
                              s);
    ASSERT_EQ(itens.size(), 3u);
    EXPECT_EQ(itens[0][0].toInt(), 19411);
    EXPECT_EQ(itens[1][0].toInt(), 19412);
    EXPECT_EQ(itens[2][0].toInt(), 19413);

    // The ICMS line of nature 1101 (CFOP 5101): the taxed bases of items 1 and 2 at the stated
    // 18 %, its tax their stated ICMS.
    const QStringList vBC = valores(xml, QStringLiteral("vBC"));  // item 1 ICMS, IPI, PIS, COFINS; item 2 ICMS; total
    const QStringList vICMS = valores(xml, QStringLiteral("vICMS"));
    const long long base = centavos(vBC.value(0)) + centavos(vBC.value(4));
    const long long imposto = centavos(vICMS.value(0)) + centavos(vICMS.value(1));
    EXPECT_EQ(base, centavos(vBC.last()));  // the document's own ICMS base total
    const auto icms = linhas(QStringLiteral("SELECT BASE_CALCULO, ALIQUOTA, IMPOSTO_CREDITADO FROM NOVRA_MAT.TRIBUTACAO_ENTRADA "
                                            "WHERE SEQUENCIAL_NOTA_ENTRADA = :S AND CODIGO_TIPO_IMPOSTO = 1 AND CODIGO_TIPO_TRIBUTACAO = 1 "
                                            "AND CODIGO_NATUREZA_OPERACAO = 1101"),
                             s);
    ASSERT_EQ(icms.size(), 1u) << "tax lines: " << linhas(QStringLiteral("SELECT COUNT(*) FROM NOVRA_MAT.TRIBUTACAO_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = :S"), s)[0][0].toInt();
    EXPECT_EQ(centavos(icms[0][0].toDouble()), base);
    EXPECT_EQ(centavos(icms[0][1].toDouble()), 1800);
    EXPECT_EQ(centavos(icms[0][2].toDouble()), imposto);
    // Item 1's IPI, PIS and COFINS lines of nature 1101, at the document's bases, rates and values.
    const struct {
        int tipo;
        const char *aliquota, *valor;
        int indiceBase;  // among item 1's vBC
    } outros[] = {{2, "pIPI", "vIPI", 1}, {3, "pPIS", "vPIS", 2}, {4, "pCOFINS", "vCOFINS", 3}};
    const QStringList basesItem1 = valores(xml.left(int(xml.indexOf(QStringLiteral("<det nItem=\"2\"")))), QStringLiteral("vBC"));
    for (const auto &o : outros) {
        SCOPED_TRACE(o.tipo);
        const auto l = linhas(QStringLiteral("SELECT BASE_CALCULO, ALIQUOTA, IMPOSTO_CREDITADO FROM NOVRA_MAT.TRIBUTACAO_ENTRADA "
                                             "WHERE SEQUENCIAL_NOTA_ENTRADA = :S AND CODIGO_TIPO_IMPOSTO = %1 AND CODIGO_NATUREZA_OPERACAO = 1101")
                                  .arg(o.tipo),
                              s);
        ASSERT_EQ(l.size(), 1u);
        EXPECT_EQ(centavos(l[0][0].toDouble()), centavos(basesItem1.value(o.indiceBase)));
        EXPECT_EQ(std::llround(l[0][1].toDouble() * 10000), std::llround(valores(xml, QString::fromLatin1(o.aliquota)).value(0).toDouble() * 10000));
        EXPECT_EQ(centavos(l[0][2].toDouble()), centavos(valores(xml, QString::fromLatin1(o.valor)).value(0)));
    }

    // The payables: one per instalment, its due date and value to the cent, of the supplier.
    ASSERT_EQ(valores(xml, QStringLiteral("dVenc")).size(), 3);
    EXPECT_EQ(confereTitulos(sequencial, xml, 9483), total);

    // The same key again: the intake names the note it was entered as and its entry day, and
    // shows no import form.
    dialogs->shown.clear();
    EXPECT_EQ(importa(chave), QStringLiteral("Abort"));
    EXPECT_EQ(textos(), QStringLiteral("Erro: Uma nota de entrada com esta chave de acesso já existe cadastrada no sistema\r\rDocumento: ")
                            + valores(xml, QStringLiteral("nNF")).value(0) + QStringLiteral("\rData de Entrada: 15/01/2024"));
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM NOVRA_MAT.NOTA_ENTRADA WHERE CHAVE_ACESSO_NFE = :C"), {db::Param{QStringLiteral("C"), chave, false}}).toInt(), 1);
}

// A supplier's NF-e whose second item is sold with the specific purpose of export (CFOP 5501, ICMS
// not taxed, situation 41): it enters as 1501 with situation 041 and the note closes with that
// item's value as an ICMS "Outras" line of 1501, no taxed ICMS line of its own, while the other
// items' taxed line of 1101 holds only their bases and ICMS.
TEST_F(EstradaEntrada, AnExportPurposeItemNotTaxedEntersAsOtherIcmsOfItsNature)
{
    QString xml = documento(QStringLiteral("45723174000110"), QStringLiteral("1240"));
    const int item2 = int(xml.indexOf(QStringLiteral("<det nItem=\"2\""))), item3 = int(xml.indexOf(QStringLiteral("<det nItem=\"3\"")));
    QString det2 = xml.mid(item2, item3 - item2);
    const QString valor2 = valores(det2, QStringLiteral("vProd")).value(0);
    const long long bc2 = centavos(valores(det2, QStringLiteral("vBC")).value(0)), icms2 = centavos(valores(det2, QStringLiteral("vICMS")).value(0));
    det2.replace(QStringLiteral("<CFOP>5101</CFOP>"), QStringLiteral("<CFOP>5501</CFOP>"));
    const int a = int(det2.indexOf(QStringLiteral("<ICMS20>"))), b = int(det2.indexOf(QStringLiteral("</ICMS20>"))) + 9;
    det2.replace(a, b - a, QStringLiteral("<ICMS40><orig>0</orig><CST>41</CST></ICMS40>"));
    xml.replace(item2, item3 - item2, det2);
    // The totals lose the item's ICMS base and tax; the note's total is the same.
    const QString totais = xml.mid(int(xml.indexOf(QStringLiteral("<ICMSTot>"))));
    const QString vBCTot = valores(totais, QStringLiteral("vBC")).value(0), vICMSTot = valores(totais, QStringLiteral("vICMS")).value(0);
    const int t = int(xml.indexOf(QStringLiteral("<ICMSTot>")));
    xml.replace(int(xml.indexOf(QStringLiteral("<vBC>") + vBCTot, t)), 11 + vBCTot.size(),
                QStringLiteral("<vBC>%1</vBC>").arg(QString::number((centavos(vBCTot) - bc2) / 100.0, 'f', 2)));
    xml.replace(int(xml.indexOf(QStringLiteral("<vICMS>") + vICMSTot, t)), 15 + vICMSTot.size(),
                QStringLiteral("<vICMS>%1</vICMS>").arg(QString::number((centavos(vICMSTot) - icms2) / 100.0, 'f', 2)));
    const QString chave = chaveDe(xml);
    ASSERT_TRUE(carrega(xml.toUtf8(), QStringLiteral("nfe_exportacao.xml")).startsWith(QStringLiteral("Arquivo importado."))) << ws->redtResultado->Lines().join('\n').toStdString();

    QString gravacao = QStringLiteral("(form not shown)");
    double sequencial = 0;
    const QString r = importa(chave, [&](TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo *f) {
        modal->expect([](TForm *) { return mrCancel; });  // the new note's detail, left
        gravacao = lanca(f, QStringLiteral("15/01/2024"));
        sequencial = f->SequencialNotaGravada;
    });
    ASSERT_EQ(r, QString()) << textos().toStdString();
    ASSERT_EQ(gravacao, QString()) << textos().toStdString();
    ASSERT_GT(sequencial, 0);
    const std::vector<db::Param> s{db::Param{QStringLiteral("S"), sequencial, false}};
    EXPECT_EQ(valor(QStringLiteral("SELECT SITUACAO FROM NOVRA_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = :S"), s).toString(), QStringLiteral("F"));
    EXPECT_EQ(valor(QStringLiteral("SELECT CODIGO_NATUREZA_OPERACAO FROM NOVRA_MAT.ITEM_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = :S AND CODIGO_MATERIAL = 19412"), s).toInt(),
              1501);
    // Each ICMS line as nature/kind/base/rate/tax in cents and hundredths of a percent.
    QStringList linhasIcms;
    for (const auto &l : linhas(QStringLiteral("SELECT CODIGO_NATUREZA_OPERACAO, CODIGO_TIPO_TRIBUTACAO, BASE_CALCULO, ALIQUOTA, IMPOSTO_CREDITADO "
                                               "FROM NOVRA_MAT.TRIBUTACAO_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = :S AND CODIGO_TIPO_IMPOSTO = 1 "
                                               "ORDER BY CODIGO_NATUREZA_OPERACAO, CODIGO_TIPO_TRIBUTACAO"),
                               s))
        linhasIcms << QStringLiteral("%1/%2/%3/%4/%5").arg(l[0].toInt()).arg(l[1].toInt()).arg(centavos(l[2].toDouble())).arg(centavos(l[3].toDouble())).arg(centavos(l[4].toDouble()));
    const QStringList vBC = valores(xml, QStringLiteral("vBC")), vICMS = valores(xml, QStringLiteral("vICMS"));
    const QString item3Valor = valores(xml.mid(int(xml.indexOf(QStringLiteral("<det nItem=\"3\"")))), QStringLiteral("vProd")).value(0);
    EXPECT_EQ(linhasIcms, (QStringList{QStringLiteral("1101/1/%1/1800/%2").arg(centavos(vBC.value(0))).arg(centavos(vICMS.value(0))),
                                       // the ICMS-ST item, no ICMS of its own
                                       QStringLiteral("1403/3/%1/0/0").arg(centavos(item3Valor)),
                                       QStringLiteral("1501/3/%1/0/0").arg(centavos(valor2))}));
}

// A carrier's CT-e 4.00 (the project's cte400_normal.xml issued by the demo carrier Rodofrio,
// supplier 9583 of entity 9571, its invoice without discount in two instalments of 1000,55) read
// from its file in "Dados XML" ("CTe", "Arquivo"), from Campinas to the plant, entered under the
// freight category 8302 (a service category) and closed: its components on the freight service,
// the ICMS line of nature 2353 at the document's base, rate and tax (its ICMS90 presumed credit
// no ICMS-ST), the payables of its instalments, the stored XML as received. The save learns the
// freight service for one component's description; the carrier's next CT-e finds it there and
// still enters the document's ICMS.
TEST_F(EstradaEntrada, ACarriersCTeFromItsFileToTheClosedNoteWithItsTaxLineAndPayables)
{
    QFile arquivo(testFixturePath(QStringLiteral("bindings/fixtures/cte400_normal.xml")));
    ASSERT_TRUE(arquivo.open(QIODevice::ReadOnly));
    const QString original = QString::fromUtf8(arquivo.readAll());
    const auto documentoCte = [&](const QString &numero) {
        QString xml = original;
        const QString antiga = valores(xml, QStringLiteral("chCTe")).value(0);
        xml.replace(QStringLiteral("11222333000144"), QStringLiteral("23456789000155"));
        xml.replace(QStringLiteral("<nCT>98765</nCT>"), QStringLiteral("<nCT>%1</nCT>").arg(numero));
        xml.replace(QStringLiteral("<vDesc>1.10</vDesc>"), QStringLiteral("<vDesc>0.00</vDesc>"));
        xml.replace(QStringLiteral("<vLiq>2000.00</vLiq>"), QStringLiteral("<vLiq>2001.10</vLiq>"));
        xml.replace(QStringLiteral("<vDup>1000.00</vDup>"), QStringLiteral("<vDup>1000.55</vDup>"));
        // From the supplier's town to the plant's (Araguaína, TO).
        xml.replace(QStringLiteral("<cMunFim>4106902</cMunFim>"), QStringLiteral("<cMunFim>1702109</cMunFim>"));
        xml.replace(QStringLiteral("<xMunFim>CURITIBA</xMunFim>"), QStringLiteral("<xMunFim>ARAGUAINA</xMunFim>"));
        xml.replace(QStringLiteral("<UFFim>PR</UFFim>"), QStringLiteral("<UFFim>TO</UFFim>"));
        QString c43 = antiga.left(43);
        c43.replace(6, 14, QStringLiteral("23456789000155"));
        c43.replace(25, 9, numero.rightJustified(9, QLatin1Char('0')));
        const QString chave = c43 + QString::number(chaves::digito(c43));
        return xml.replace(QString(antiga).replace(6, 14, QStringLiteral("23456789000155")), chave);
    };

    // "Dados XML" on the file, the import form's entry date and category, the freight service
    // typed (as the clerk does, without PIS/COFINS credit) on every row the import left without
    // material, "&Importar"; the detail it opens after the save is left. The new note's sequence.
    const auto entra = [&](const QByteArray &bytes, const QString &nome, int *digitadas) {
        const QString caminho = dir.filePath(nome);
        {
            QFile f(caminho);
            EXPECT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(bytes);
        }
        QString gravacao = QStringLiteral("(form not shown)"), r;
        double sequencial = 0;
        modal->expect([&](TForm *f) {
            auto *d = qobject_cast<TF_Dados_XML_Novo *>(f);
            EXPECT_TRUE(d);
            if (!d)
                return mrCancel;
            naFormaDeImportacao([&](TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo *v3) {
                EXPECT_EQ(v3->codigo_fornecedor, 9583);
                v3->edt_Data->setText(QStringLiteral("20/03/2024"));
                v3->edt_CategoriaEntrada->setText(QStringLiteral("8302"));
                gravacao = NotaEntradaFixture::tenta([v3] { v3->edt_CategoriaEntradaExit(v3->edt_CategoriaEntrada); });
                TDataSet *grade = v3->RxMemoryData;
                *digitadas = 0;
                for (grade->First(); !grade->Eof(); grade->Next()) {
                    if (!grade->FieldByName(QStringLiteral("ProdutoPara"))->AsString().isEmpty())
                        continue;
                    ++*digitadas;
                    importacao_xml::PoeCampo(grade, "ProdutoPara", QStringLiteral("13201"));
                    importacao_xml::PoeCampo(grade, "CofinsPara", QStringLiteral("70"));
                }
                if (gravacao.isEmpty())
                    gravacao = NotaEntradaFixture::tenta([v3] { v3->B_GravaClick(v3->B_Grava); });
                sequencial = v3->SequencialNotaGravada;
            });
            d->RGPTIPO->SetItemIndex(1);
            d->RGPTIPOClick();
            d->edt_ChaveAcesso->SetText(caminho);
            r = NotaEntradaFixture::tenta([d] { d->B_ImportaClick(d->B_Importa); });
            return mrCancel;
        });
        ws->ImportaXmlFornecedor();
        EXPECT_EQ(r, QString()) << textos().toStdString();
        EXPECT_EQ(gravacao.toStdString(), "") << textos().toStdString();
        EXPECT_EQ(modal->pending(), 0);
        return sequencial;
    };

    // What the closed note holds, worked out from its CT-e.
    const auto confere = [&](double sequencial, const QString &xml, const QByteArray &bytes) {
        ASSERT_GT(sequencial, 0) << textos().toStdString();
        const std::vector<db::Param> s{db::Param{QStringLiteral("S"), sequencial, false}};
        const std::vector<std::vector<QVariant>> nota{cabecalho(sequencial)};
        ASSERT_EQ(nota[0].size(), 6u);
        EXPECT_EQ(nota[0][0].toInt(), 9583);
        EXPECT_EQ(nota[0][1].toString(), valores(xml, QStringLiteral("nCT")).value(0));
        EXPECT_EQ(nota[0][2].toString(), valores(xml, QStringLiteral("chCTe")).value(0));
        EXPECT_EQ(centavos(nota[0][3].toDouble()), centavos(valores(xml, QStringLiteral("vTPrest")).value(0)));
        EXPECT_EQ(nota[0][4].toString(), QStringLiteral("F")) << textos().toStdString() << " / " << divergencias(sequencial);
        EXPECT_EQ(nota[0][5].toString().toUtf8(), bytes);
        // The components, all on the freight service, make one item of their sum, the service's
        // value, with no ICMS-ST.
        const auto itens = linhas(QStringLiteral("SELECT CODIGO_MATERIAL, VALOR_TOTAL, NVL(VALOR_ICMS_ST, 0), NVL(VALOR_ICMS_ST_RETIDO, 0) "
                                                 "FROM NOVRA_MAT.ITEM_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = :S"),
                                  s);
        long long componentes = 0;
        for (const QString &v : valores(xml, QStringLiteral("vComp")))
            componentes += centavos(v);
        EXPECT_EQ(componentes, centavos(valores(xml, QStringLiteral("vTPrest")).value(0)));
        ASSERT_EQ(itens.size(), 1u);
        EXPECT_EQ(itens[0][0].toInt(), 13201);
        EXPECT_EQ(centavos(itens[0][1].toDouble()), componentes);
        EXPECT_EQ(centavos(itens[0][2].toDouble()), 0);
        EXPECT_EQ(centavos(itens[0][3].toDouble()), 0);
        // The ICMS line of 2353: the document's base, rate and tax.
        const auto icms = linhas(QStringLiteral("SELECT BASE_CALCULO, ALIQUOTA, IMPOSTO_CREDITADO FROM NOVRA_MAT.TRIBUTACAO_ENTRADA "
                                                "WHERE SEQUENCIAL_NOTA_ENTRADA = :S AND CODIGO_TIPO_IMPOSTO = 1 AND CODIGO_TIPO_TRIBUTACAO = 1 "
                                                "AND CODIGO_NATUREZA_OPERACAO = 2353"),
                                 s);
        ASSERT_EQ(icms.size(), 1u);
        EXPECT_EQ(centavos(icms[0][0].toDouble()), centavos(valores(xml, QStringLiteral("vBC")).value(0)));
        EXPECT_EQ(centavos(icms[0][1].toDouble()), centavos(valores(xml, QStringLiteral("pICMS")).value(0)));
        EXPECT_EQ(centavos(icms[0][2].toDouble()), centavos(valores(xml, QStringLiteral("vICMS")).value(0)));
        // The payables: one per instalment, of the carrier.
        confereTitulos(sequencial, xml, 9583);
    };

    const int componentes = int(valores(original, QStringLiteral("vComp")).size());
    int digitadas = 0;
    const QString primeiro = documentoCte(QStringLiteral("98765"));
    {
        SCOPED_TRACE("first CT-e");
        const double sequencial = entra(primeiro.toUtf8(), QStringLiteral("cte_rodofrio.xml"), &digitadas);
        EXPECT_EQ(digitadas, componentes);
        confere(sequencial, primeiro, primeiro.toUtf8());
    }
    // One description learned, on the freight service.
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM NOVRA_MAT.PARAMETRO_IMPORT_XML_CTE WHERE SEQUENCIAL_CATEGORIA_ENTRADA = 8302 AND CODIGO_MATERIAL = 13201"))
                  .toInt(),
              1);
    const QString segundo = documentoCte(QStringLiteral("98766"));
    {
        SCOPED_TRACE("second CT-e, one row from the learned description");
        const double sequencial = entra(segundo.toUtf8(), QStringLiteral("cte_rodofrio_2.xml"), &digitadas);
        EXPECT_EQ(digitadas, componentes - 1);
        confere(sequencial, segundo, segundo.toUtf8());
    }
}

// The supplier's NF-e issued to the company today and listed by the tax authority among the
// company's received documents, the authority holding its file: in the workspace's "Importação
// XML" tab the clerk acknowledges it ("Conhecimento da Operação"), asks for its XML, generates the
// incoming note from it (the import form's date, category and "&Importar"; the detail left), and
// "Exportar XML em pasta local" writes the note's stored XML back, byte for byte, under the
// company's base path, its CNPJ and the entry month.
TEST_F(EstradaEntrada, AReceivedNFeDownloadedEnteredClosedAndWrittenBackByTheXmlExport)
{
    // The document dated today: its dates moved by the days from its issue, its key's year and
    // month the issue's, its check digit worked out again.
    const QDate hoje = DataHoraServidor().date();
    QString xml = documento(QStringLiteral("45723174000110"), QStringLiteral("1260"));
    const int dias = int(QDate(2024, 1, 15).daysTo(hoje));
    for (const char *tag : {"dhEmi", "dhSaiEnt", "dVenc", "dhRecbto"}) {
        const QRegularExpression re(QStringLiteral("<%1>(\\d{4}-\\d{2}-\\d{2})").arg(QLatin1String(tag)));
        for (auto m = re.match(xml); m.hasMatch(); m = re.match(xml, m.capturedEnd()))
            xml.replace(m.capturedStart(1), 10, QDate::fromString(m.captured(1), Qt::ISODate).addDays(dias).toString(Qt::ISODate));
    }
    const QString antiga = chaveDe(xml);
    QString c43 = antiga.left(43);
    c43.replace(2, 4, hoje.toString(QStringLiteral("yyMM")));
    const QString chave = c43 + QString::number(chaves::digito(c43));
    xml.replace(antiga, chave);
    const QByteArray bytes = xml.toUtf8();
    ASSERT_EQ(valores(xml, QStringLiteral("dhEmi")).value(0).left(10), hoje.toString(Qt::ISODate));

    // What the authority holds: the document among the company's received ones, not yet
    // acknowledged, and its file. The company's base folder of exported files is this test's.
    const auto executa = [&](const QString &sql, const std::vector<db::Param> &p) { database.host().connection().execute(sql, p); };
    const auto param = [](const char *nome, const QVariant &v) { return db::Param{QString::fromLatin1(nome), v, false}; };
    executa(QStringLiteral("INSERT INTO NOVRA_FIS.MDE_CONSULTARETORNO (ID_MDECONSULTARETORNO, CODIGO_EMPRESA, CHAVE, SITUACAO_NFE, TIPO_CONSULTA, SERIE, NNF, "
                           "CNPJ_EMITENTE, NOME_EMITENTE, VALOR_TOTAL, DHEMI, XML_DOWNLOAD, CIENCIAOPERACAO_CONFIRMADA) "
                           "SELECT NVL(MAX(ID_MDECONSULTARETORNO), 0) + 1, 1, :C, 'AUTORIZADA', 'NFE', '1', 1260, '45723174000110', "
                           "'Frigorífico Serra Azul', :V, :D, 'N', 'N' FROM NOVRA_FIS.MDE_CONSULTARETORNO"),
            {param("C", chave), param("V", valores(xml, QStringLiteral("vNF")).value(0).toDouble()), param("D", QDateTime(hoje, QTime(10, 30)))});
    executa(QStringLiteral("INSERT INTO NOVRA_FIS.MDE_XML_AUTORIDADE (CHAVE_ACESSO, ARQUIVO_ZIP_NOME, XML_INVALIDO, ARQUIVO_XML) VALUES (:C, :Z, 'N', :X)"),
            {param("C", chave), param("Z", chave + QStringLiteral(".zip")), param("X", xml)});
    const QString base = dir.filePath(QStringLiteral("livros"));
    executa(QStringLiteral("UPDATE NOVRA_FIS.PARAMETRO_LIVROS SET CAMINHO_BASE = :B WHERE CODIGO_EMPRESA = 1"), {param("B", base)});
    ASSERT_EQ(valor(QStringLiteral("SELECT CAMINHO_BASE FROM NOVRA_FIS.PARAMETRO_LIVROS WHERE CODIGO_EMPRESA = 1")).toString(), base);

    // The tab's search, the document's row ticked alone.
    const auto marca = [&] {
        ws->pgPrincipal->SetActivePage(ws->tsImportacaoXML);
        ws->btnLocalizaClick(ws->btnLocaliza);
        ws->MarcaTodosXML(0);
        TQuery *q = ws->Q_ImportaXML;
        TcxGridDBTableView *v = ws->view_ImportacaoXml;
        for (int r = 0; r < v->ViewRowCount(); ++r)
            if (q->rowValue(v->ViewRowRecord(r), q->FieldByName(QStringLiteral("CHAVE"))->Index()).toString() == chave) {
                v->ToggleCheck(r, 0);
                return true;
            }
        return false;
    };
    const auto noLog = [&](const QString &linha) { return ws->redtResultado->Lines().contains(linha); };
    ASSERT_TRUE(marca());
    modal->expect([](TForm *f) {
        auto *d = qobject_cast<TF_Notas_Destinadas_Mde *>(f);
        EXPECT_TRUE(d);
        if (d)
            d->ComboBox1->SetItemIndex(0);  // "Conhecimento da Operação"
        return d ? mrOk : mrCancel;
    });
    ws->b_mde->Click();
    ASSERT_EQ(modal->pending(), 0);
    EXPECT_TRUE(noLog(QStringLiteral("Operação executada com sucesso!"))) << ws->redtResultado->Lines().join('\n').toStdString();
    ASSERT_TRUE(marca());
    ASSERT_EQ(NotaEntradaFixture::tenta([this] { ws->b_download->Click(); }), QString());
    EXPECT_TRUE(noLog(QStringLiteral("XML exportado com sucesso!"))) << ws->redtResultado->Lines().join('\n').toStdString();

    ASSERT_TRUE(marca());
    QString gravacao = QStringLiteral("(form not shown)");
    double sequencial = 0;
    naFormaDeImportacao([&](TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo *v3) {
        EXPECT_EQ(v3->codigo_fornecedor, 9483);
        gravacao = lanca(v3, hoje.toString(QStringLiteral("dd/MM/yyyy")));
        sequencial = v3->SequencialNotaGravada;
    });
    ASSERT_EQ(NotaEntradaFixture::tenta([this] { ws->b_importa_nota->Click(); }), QString()) << ws->redtResultado->Lines().join('\n').toStdString();
    ASSERT_EQ(modal->pending(), 0);
    ASSERT_EQ(gravacao, QString()) << textos().toStdString();
    ASSERT_GT(sequencial, 0);
    const std::vector<std::vector<QVariant>> nota{cabecalho(sequencial)};
    ASSERT_EQ(nota[0].size(), 6u);
    EXPECT_EQ(nota[0][0].toInt(), 9483);
    EXPECT_EQ(nota[0][2].toString(), chave);
    EXPECT_EQ(nota[0][4].toString(), QStringLiteral("F")) << textos().toStdString() << " / " << divergencias(sequencial);
    EXPECT_EQ(nota[0][5].toString().toUtf8(), bytes);
    // The payables follow the document's instalments, moved with its dates.
    EXPECT_EQ(confereTitulos(sequencial, xml, 9483), centavos(valores(xml, QStringLiteral("vNF")).value(0)));
    EXPECT_EQ(valores(xml, QStringLiteral("dVenc")).value(0), hoje.addDays(30).toString(Qt::ISODate));

    // "Exportar XML em pasta local": on today, the note listed; ticked and exported.
    const QString cgc = valor(QStringLiteral("SELECT CGC FROM NOVRA_FIS.EMPRESA WHERE CODIGO_EMPRESA = 1")).toString().remove(QRegularExpression(QStringLiteral("[^0-9]")));
    ASSERT_FALSE(cgc.isEmpty());
    const QString arquivo = QDir(base).filePath(cgc + QLatin1Char('/') + hoje.toString(QStringLiteral("yyyy-MM")) + QStringLiteral("/NF") + chave + QStringLiteral(".xml"));
    bool listada = false;
    modal->expect([&](TForm *f) {
        auto *e = qobject_cast<TF_Nota_Entrada_ExportarXml *>(f);
        EXPECT_TRUE(e) << f->metaObject()->className();
        if (!e)
            return mrCancel;
        TQuery *q = e->Q_Nota_Entrada;
        listada = q->Locate(QStringLiteral("CHAVE"), chave);
        if (!listada)
            return mrCancel;
        q->Edit();
        q->FieldByName(QStringLiteral("CHECK"))->SetAsInteger(1);
        q->Post();
        dialogs->expect(IDYES);
        e->B_GravaClick(e->B_Grava);
        return mrCancel;
    });
    dialogs->shown.clear();
    ws->b_Exporta_Xml->Click();
    ASSERT_EQ(modal->pending(), 0);
    ASSERT_TRUE(listada);
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Arquivos exportados com sucesso no caminho \"") + base + QStringLiteral("\"!"));
    QFile exportado(arquivo);
    ASSERT_TRUE(exportado.open(QIODevice::ReadOnly)) << arquivo.toStdString();
    EXPECT_EQ(exportado.readAll(), bytes);
}

// Each refusal of the road with its message, nothing entered, the company issuing in production:
// an issuer that is no supplier, a document addressed to another company, a key whose check
// digit is not the one its 43 digits call for, and instalments that do not add up to the
// document's total (one cent short).
TEST_F(EstradaEntrada, EachRefusalOfTheRoadWithItsMessageAndNothingEntered)
{
    // Production: only there is the recipient compared with the company.
    database.host().connection().execute(QStringLiteral("UPDATE NOVRA_NFE.PARAMETROS SET IDENTIFICACAO_AMBIENTE_NFE = 1 WHERE CODIGO_EMPRESA = 1"), {});
    QString semFornecedor = documento(QStringLiteral("31840652000168"), QStringLiteral("2201"));
    QString outroDestinatario = documento(QStringLiteral("45723174000110"), QStringLiteral("2204"));
    {
        const int dest = int(outroDestinatario.indexOf(QStringLiteral("<dest>")));
        const QString deles = QStringLiteral("<CNPJ>") + cnpj + QStringLiteral("</CNPJ>");
        ASSERT_EQ(outroDestinatario.indexOf(deles, dest), outroDestinatario.indexOf(QStringLiteral("<CNPJ>"), dest));
        outroDestinatario.replace(int(outroDestinatario.indexOf(deles, dest)), deles.size(), QStringLiteral("<CNPJ>31840652000168</CNPJ>"));
        ASSERT_NE(cnpj, QStringLiteral("31840652000168"));
    }
    QString digitoErrado = documento(QStringLiteral("45723174000110"), QStringLiteral("2202"), 1);
    QString parcelaCurta = documento(QStringLiteral("45723174000110"), QStringLiteral("2203"));
    const QStringList vDup = valores(parcelaCurta, QStringLiteral("vDup"));
    ASSERT_EQ(vDup.size(), 3);
    const QString curta = QString::number(vDup[2].toDouble() - 0.01, 'f', 2);
    parcelaCurta.replace(parcelaCurta.lastIndexOf(QStringLiteral("<vDup>") + vDup[2]), 6 + vDup[2].size(), QStringLiteral("<vDup>") + curta);
    ASSERT_NE(centavos(vDup[0]) + centavos(vDup[1]) + centavos(curta), centavos(valores(parcelaCurta, QStringLiteral("vNF")).value(0)));
    const QString c = chaveDe(digitoErrado);
    ASSERT_NE(c.mid(43).toInt(), chaves::digito(c.left(43)));

    const struct Caso {
        const char *nome;
        QString xml;
        bool mostraForma;  // the import form opens and its save refuses
        QString esperado;  // the boxes shown, caption and text
    } casos[] = {
        {"issuer that is no supplier", semFornecedor, false, QStringLiteral("Importação XML: Fornecedor não cadastrado")},
        {"recipient another company", outroDestinatario, false, QStringLiteral("Erro: CNPJ do Destinatário da Nota não confere com a Empresa selecionada.")},
        // raised as the error the application shows, before any form or box
        {"wrong check digit", digitoErrado, false, QStringLiteral("Chave de Acesso Inválida!")},
        {"instalments short of the total", parcelaCurta, true, QStringLiteral("Valor dos Títulos não confere com os itens da nota.")},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nome);
        const QString chave = chaveDe(caso.xml);
        ASSERT_TRUE(carrega(caso.xml.toUtf8(), QStringLiteral("nfe.xml")).startsWith(QStringLiteral("Arquivo importado."))) << ws->redtResultado->Lines().join('\n').toStdString();
        dialogs->shown.clear();
        bool mostrada = false;
        QString gravacao;
        std::function<void(TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo *)> forma;
        if (caso.mostraForma)
            forma = [&](TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo *f) {
                mostrada = true;
                gravacao = lanca(f, QStringLiteral("15/01/2024"));
            };
        const QString r = importa(chave, forma);
        EXPECT_EQ(mostrada, caso.mostraForma) << r.toStdString();
        EXPECT_EQ(modal->pending(), 0);
        if (caso.mostraForma)
            EXPECT_TRUE(gravacao.contains(caso.esperado)) << gravacao.toStdString() << " / " << textos().toStdString();
        else if (r != QLatin1String("Abort"))
            EXPECT_EQ(r, caso.esperado) << textos().toStdString();
        else
            EXPECT_EQ(textos(), caso.esperado) << r.toStdString();
        EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM NOVRA_MAT.NOTA_ENTRADA WHERE CHAVE_ACESSO_NFE = :C"), {db::Param{QStringLiteral("C"), chave, false}}).toInt(), 0);
    }
}

}  // namespace
