// The received documents of the workspace's XML tab: the list of one company's documents without
// an incoming note, how each row is drawn, ticks of one species, the recipient manifest of the
// ticked keys with the answers the server's history gives, and the manifest history. The same
// cases run on the embedded server and on PostgreSQL.
#include "NotaEntradaFixture.h"
#include "ScriptedModal.h"
#include "TestSupport.h"
#include "incoming/U_HistoricoManifesto.h"
#include "incoming/U_Nota_Entrada_DE_PARA_Produtos_V3_Novo.h"
#include "incoming/U_Notas_Destinadas_Mde.h"
#include "oracle/Registry.h"
#include "routines/PkgMde.h"
#include "vcl/GridHint.h"
#include "vcl/cxGridBanded.h"

#include <QApplication>
#include <QFile>
#include <QRegularExpression>
#include <QProgressBar>

namespace {

const QString kVermelho = QColor(255, 0, 0).name(), kVerde = QColor(0, 128, 0).name(), kAzul = QColor(0, 0, 255).name(),
              kPreto = QColor(0, 0, 0).name();

QString chave(int n)
{
    return QStringLiteral("352612112223330001815500100000%1").arg(n, 14, 10, QLatin1Char('0'));
}

class DocumentosRecebidos : public NotaEntradaWorkspaceFixture {
protected:
    void SetUp() override
    {
        NotaEntradaWorkspaceFixture::SetUp();
        insereLinha(QStringLiteral("NOVRA_NFE.PARAMETROS"), {{"CODIGO_EMPRESA", 1},
                                                            {"XML_HOST", QStringLiteral("127.0.0.1")},
                                                            {"XML_PORTA", 1},
                                                            {"XML_GRUPO", QStringLiteral("Grupo")},
                                                            {"XML_USUARIO", QStringLiteral("recebimento")},
                                                            {"XML_SENHA", QStringLiteral("s")},
                                                            {"EDOC_DELIMITADOR", QStringLiteral("|")},
                                                            {"IDENTIFICACAO_AMBIENTE_NFE", 2}});
        cria();
        ws->FormShow();
        ws->cxDataInicial->setText(QStringLiteral("02/12/2026"));
        ws->cxDataFinal->setText(QStringLiteral("31/12/2026"));
    }
    void TearDown() override
    {
        pkg_mde::falhaComunicacao = nullptr;
        NotaEntradaWorkspaceFixture::TearDown();
    }
    // A received document of a company, issued on a day of December 2026.
    void recebido(int id, int n, const char *tipo = "NFE", const char *situacao = "AUTORIZADA", int empresa = 1, int dia = 10, const char *xmlInvalido = "N",
                  const char *ciencia = "N", const char *xml = "N")
    {
        insereLinha(QStringLiteral("NOVRA_FIS.MDE_CONSULTARETORNO"),
                    {{"ID_MDECONSULTARETORNO", id}, {"CODIGO_EMPRESA", empresa}, {"CHAVE", chave(n)}, {"SITUACAO_NFE", QString::fromLatin1(situacao)},
                     {"TIPO_CONSULTA", QString::fromLatin1(tipo)}, {"ARQUIVO_XML_INVALIDO", QString::fromLatin1(xmlInvalido)}, {"SERIE", QStringLiteral("1")}, {"NNF", n},
                     {"CNPJ_EMITENTE", QStringLiteral("11222333000181")}, {"NOME_EMITENTE", QStringLiteral("Fornecedor Sul")}, {"VALOR_TOTAL", 100.0 + n},
                     {"DHEMI", QDateTime(QDate(2026, 12, dia), QTime(9, 30))}, {"XML_DOWNLOAD", QString::fromLatin1(xml)},
                     {"CIENCIAOPERACAO_CONFIRMADA", QString::fromLatin1(ciencia)}});
    }
    void historico(int id, int n, const char *evento)
    {
        insereLinha(QStringLiteral("NOVRA_NFE.HISTORICO_MANIFESTO"), {{"ID_HISTORICO_MANIFESTO", id},
                                                                     {"CHAVE_ACESSO", chave(n)},
                                                                     {"EVENTO", QString::fromLatin1(evento)},
                                                                     {"DATA_EVENTO", QDateTime(QDate(2026, 12, 11), QTime(8, id % 60))},
                                                                     {"USUARIO", QStringLiteral("FATURISTA")}});
    }
    TQuery *xml() { return ws->Q_ImportaXML; }
    void lista() { ws->pgPrincipal->SetActivePage(ws->tsImportacaoXML), ws->btnLocalizaClick(ws->btnLocaliza); }
    QString valor(int r, const char *campo) { return xml()->rowValue(r, xml()->FieldByName(QString::fromLatin1(campo))->Index()).toString(); }
    QStringList coluna(const char *campo)
    {
        QStringList out;
        for (int r = 0; r < xml()->rowCount(); ++r)
            out << valor(r, campo);
        return out;
    }
    // The view row of a key.
    int linha(int n)
    {
        TcxGridDBTableView *v = ws->view_ImportacaoXml;
        for (int r = 0; r < v->ViewRowCount(); ++r)
            if (valor(v->ViewRowRecord(r), "CHAVE") == chave(n))
                return r;
        return -1;
    }
    void marca(int n) { ws->view_ImportacaoXml->ToggleCheck(linha(n), 0); }
    QStringList log() const
    {
        QStringList out;
        for (int i = 0; i < ws->redtResultado->LineCount(); ++i)
            out << ws->redtResultado->LineColor(i).name() + QLatin1Char(':') + ws->redtResultado->Lines().at(i);
        return out;
    }
    // The manifest sent with an event item and a justification typed in the dialog.
    void envia(int item, const QString &justificativa = QString(), QStringList *chaves = nullptr, bool *listaHabilitada = nullptr,
               QStringList *eventos = nullptr)
    {
        ScopedModal modal;
        modal->expect([=](TForm *form) {
            auto *d = dynamic_cast<TF_Notas_Destinadas_Mde *>(form);
            EXPECT_NE(d, nullptr);
            if (!d)
                return mrCancel;
            EXPECT_EQ(d->Caption(), QStringLiteral("Manifestação do Destinatário"));
            if (chaves)
                *chaves = d->Memo1->Lines();
            if (listaHabilitada)
                *listaHabilitada = d->ComboBox1->isEnabled();
            if (eventos)
                *eventos = d->ComboBox1->Items();
            if (d->ComboBox1->isEnabled())
                d->ComboBox1->SetItemIndex(item);
            d->Memo2->SetText(justificativa);
            return mrOk;
        });
        ws->b_mde->Click();
        EXPECT_EQ(modal->pending(), 0);
    }
    QVariant ultimo(int n, const char *coluna)
    {
        return hostScalar(QStringLiteral("SELECT %1 FROM NOVRA_NFE.HISTORICO_MANIFESTO WHERE ID_HISTORICO_MANIFESTO = "
                                         "(SELECT MAX(ID_HISTORICO_MANIFESTO) FROM NOVRA_NFE.HISTORICO_MANIFESTO WHERE CHAVE_ACESSO = :C)")
                                  .arg(QLatin1String(coluna)),
                          {{"C", chave(n)}});
    }
};

// Each legend colour from its rule; any situation but AUTORIZADA struck out in black.
TEST(DocumentosRecebidosAparencia, EachRuleGivesItsLegendColour)
{
    const QColor pendente(255, 0, 0), confirmado(0, 128, 0), preto(0, 0, 0), azul(0, 0, 255), fucsia(255, 0, 255);
    const struct {
        const char *situacao, *mde, *xml, *evento, *ciencia;
        QColor cor;
        bool riscada;
    } casos[] = {
        {"AUTORIZADA", "Não", "Não", "", "N", pendente, false},
        {"Autorizada", "Sim", "Não", "2", "S", fucsia, false},
        {"AUTORIZADA", "Sim", "Não", "CC", "S", fucsia, false},
        {"AUTORIZADA", "Sim/Confirmado", "Não", "1", "S", confirmado, false},
        {"AUTORIZADA", "Sim", "Não", "3", "S", preto, false},
        {"AUTORIZADA", "Sim", "Não", "OR", "S", preto, false},
        {"AUTORIZADA", "Sim", "Sim", "2", "S", azul, false},
        {"AUTORIZADA", "Sim/Confirmado", "Sim", "1", "S", azul, false},
        {"AUTORIZADA", "Sim", "Não", "2", "N", pendente, false},
        {"AUTORIZADA", "Sim/Confirmado", "Sim", "1", "N", pendente, false},
        // 'CO' shows "Sim": the confirmed rule is not its own.
        {"AUTORIZADA", "Sim", "Não", "CO", "S", preto, false},
        {"CANCELADA", "Sim/Confirmado", "Não", "1", "S", preto, true},
        {"CANCELADA", "Não", "Não", "", "N", preto, true},
    };
    for (const auto &c : casos) {
        const documentos_recebidos::Aparencia a = documentos_recebidos::aparencia(QString::fromUtf8(c.situacao), QString::fromUtf8(c.mde),
                                                                                  QString::fromUtf8(c.xml), QStringLiteral("Não"),
                                                                                  QString::fromLatin1(c.evento), QString::fromLatin1(c.ciencia));
        EXPECT_EQ(a.cor.name(), c.cor.name()) << c.situacao << " " << c.mde << " " << c.evento;
        EXPECT_EQ(a.riscada, c.riscada) << c.situacao;
    }
}

// The company's documents of the period without a note, newest row first, with their manifest,
// download and multi-CT-e columns; a key is found in any period.
TEST_F(DocumentosRecebidos, TheListShowsTheCompanysDocumentsWithoutANote)
{
    recebido(1, 1);
    recebido(2, 2, "NFE", "AUTORIZADA", 1, 12, "N", "S", "S");
    recebido(3, 3, "CTE");
    recebido(4, 4, "NFE", "AUTORIZADA", 2);   // another company's
    recebido(5, 5, "NFE", "AUTORIZADA", 1, 1);  // issued before the period
    recebido(6, 6, "NFE", "CANCELADA");
    notaGravada(90, "A", 9006, 1, chave(6).toLatin1().constData());  // has its note already
    historico(1, 2, "2");
    historico(2, 2, "1");
    historico(3, 3, "CO");
    insereLinha(QStringLiteral("NOVRA_VEN.ITEM_MULTICTE"), {{"ID_ITEM_MULTICTE", 1}, {"SEQUENCIAL_ROMANEIO", 1}, {"CTE_CHAVE_ACESSO", chave(3)}});
    lista();
    ASSERT_TRUE(xml()->Active());
    EXPECT_EQ(coluna("CHAVE"), (QStringList{chave(3), chave(2), chave(1)}));
    EXPECT_EQ(coluna("ESPECIE"), (QStringList{"CTE", "NFE", "NFE"}));
    EXPECT_EQ(coluna("MDE"), (QStringList{"Sim", "Sim/Confirmado", "Não"}));
    EXPECT_EQ(coluna("MDEDESCRICAO"), (QStringList{"Confirmação da Operação", "Confirmação da Operação", ""}));
    EXPECT_EQ(coluna("XML"), (QStringList{"Não", "Sim", "Não"}));
    EXPECT_EQ(coluna("MULTICTE"), (QStringList{"Sim", "Não", "Não"}));
    EXPECT_EQ(coluna("CODIGO_CLIENTE_FORNECEDOR"), (QStringList{"10", "10", "10"}));
    EXPECT_EQ(coluna("Check"), (QStringList{"0", "0", "0"}));
    // Drawn by the rules: the downloaded one blue, the pending one red.
    QColor cor;
    bool riscada = true;
    ws->view_ImportacaoXmlCustomDrawCell(xml(), 1, cor, riscada);
    EXPECT_EQ(cor.name(), kAzul);
    EXPECT_FALSE(riscada);
    ws->view_ImportacaoXmlCustomDrawCell(xml(), 2, cor, riscada);
    EXPECT_EQ(cor.name(), kVermelho);
    // By key: found whatever its emission day.
    ws->ComboCampo->SetItemIndex(1);
    ws->Word_Search->setText(chave(5));
    ws->btnLocalizaClick(ws->btnLocaliza);
    EXPECT_EQ(coluna("CHAVE"), QStringList{chave(5)});
}

// The total of a document reads in the amounts' format: 100 + 1901.1 shows "2.001,10", not "2001,1".
TEST_F(DocumentosRecebidos, TheTotalShowsInTheAmountsFormat)
{
    recebido(1, 1);
    host("UPDATE NOVRA_FIS.MDE_CONSULTARETORNO SET VALOR_TOTAL = VALOR_TOTAL + 1900.1 WHERE ID_MDECONSULTARETORNO = 1");
    lista();
    TcxGridDBTableView *v = ws->view_ImportacaoXml;
    ASSERT_EQ(v->ViewRowCount(), 1);
    EXPECT_EQ(v->ViewCellText(0, v->ColumnIndex(QStringLiteral("VALORTOTAL"))), QStringLiteral("2.001,10"));
}

// The grid's three bands over their columns, and the history hint over the "MDe" cells that
// open the history (a manifested document's) and nowhere else.
TEST_F(DocumentosRecebidos, BandsAndTheHistoryHint)
{
    recebido(1, 1);  // never manifested
    recebido(2, 2);
    recebido(3, 3);
    historico(1, 2, "2");
    historico(2, 3, "1");
    lista();
    TcxGridDBBandedTableView *v = ws->view_ImportacaoXml;
    ASSERT_EQ(v->Bands.size(), 3u);
    EXPECT_EQ(v->Bands[0].Caption, QString());
    EXPECT_EQ(v->Bands[1].Caption, QStringLiteral("Emitente"));
    EXPECT_EQ(v->Bands[2].Caption, QString());
    std::vector<QStringList> titulos(3);
    for (int c : v->ColumnsInBandOrder(true))
        titulos[size_t(v->Position(c).BandIndex)] << v->Columns[size_t(c)].Caption;
    EXPECT_EQ(titulos[0], (QStringList{"", "Emissão", "Chave", "Esp.", "Série", "Documento", "Situação", "Valor Total"}));
    EXPECT_EQ(titulos[1], (QStringList{"CNPJ / CPF", "Nome Emitente", "MDe"}));
    EXPECT_EQ(titulos[2], (QStringList{"XML", "Multi Cte"}));

    const QString dica = QStringLiteral("Clique aqui para visualizar os Detalhes da Manifestação");
    const int colunaMde = v->ColumnIndex(QStringLiteral("MDEDESCRICAO"));
    ASSERT_EQ(v->ViewRowCount(), 3);
    for (int r = 0; r < v->ViewRowCount(); ++r)
        for (int c = 0; c < int(v->Columns.size()); ++c) {
            const bool manifestada = valor(v->ViewRowRecord(r), "CHAVE") != chave(1);
            EXPECT_EQ(ws->hint_ImportacaoXml->HintText(r, c), c == colunaMde && manifestada ? dica : QString()) << "row " << r << " column " << c;
        }
    // The mouse over the cells: the hint over a manifested row's MDe cell, none beside it.
    v->resize(1600, 400);
    QApplication::processEvents();
    auto centro = [&](int linha, int coluna) { return v->visualRect(v->model()->index(linha, coluna)).center(); };
    ws->hint_ImportacaoXml->MouseMove(centro(linha(2), colunaMde));
    EXPECT_EQ(ws->hint_ImportacaoXml->Shown(), dica);
    ws->hint_ImportacaoXml->MouseMove(centro(linha(1), colunaMde));
    EXPECT_TRUE(ws->hint_ImportacaoXml->Shown().isEmpty());
    ws->hint_ImportacaoXml->MouseMove(centro(linha(3), colunaMde - 1));
    EXPECT_TRUE(ws->hint_ImportacaoXml->Shown().isEmpty());
}

// A CT-e ticked among NF-e is unticked with the message; no tick, 51 ticks are refused, 50 open
// the dialog; the event list by species.
TEST_F(DocumentosRecebidos, TicksAndTheLimitsOfTheManifest)
{
    for (int i = 1; i <= 51; ++i)
        recebido(i, i);
    recebido(60, 60, "CTE");
    lista();
    ws->b_mde->Click();
    EXPECT_EQ(log(), QStringList{kVermelho + QStringLiteral(":Nenhuma nota foi selecionada para Manifestar!")});
    marca(1);
    marca(60);
    EXPECT_EQ(log().last(), kVermelho + QStringLiteral(":Não é permitido selecionar NF-e e CTe simultaneamente!"));
    EXPECT_EQ(ws->QuantidadeXMLSelecionados(), 1);
    ws->MarcaTodosXML(0);
    for (int i = 1; i <= 51; ++i)
        marca(i);
    ASSERT_EQ(ws->QuantidadeXMLSelecionados(), 51);
    {
        ScopedModal modal;  // no dialog is shown
        ws->b_mde->Click();
        EXPECT_TRUE(modal->shown.isEmpty());
    }
    EXPECT_EQ(log(), QStringList{kVermelho + QStringLiteral(":Selecione no mímino 1 chave e no máximo 50 chaves.")});
    marca(51);
    QStringList chaves, eventos;
    bool habilitada = false;
    {
        ScopedModal modal;
        modal->expect([&](TForm *form) {
            auto *d = dynamic_cast<TF_Notas_Destinadas_Mde *>(form);
            chaves = d->Memo1->Lines();
            eventos = d->ComboBox1->Items();
            habilitada = d->ComboBox1->isEnabled();
            return mrCancel;
        });
        ws->b_mde->Click();
        EXPECT_EQ(modal->pending(), 0);
    }
    EXPECT_EQ(chaves.size(), 50);
    EXPECT_EQ(chaves.first(), chave(50));  // the grid's order: newest row first
    EXPECT_EQ(eventos, (QStringList{"Conhecimento da Operação", "Confirmação da Operação", "Desconhecimento da Operação", "Operação não realizada"}));
    EXPECT_TRUE(habilitada);
    // A cancelled dialog sends nothing.
    EXPECT_EQ(hostScalar(QStringLiteral("SELECT COUNT(*) FROM NOVRA_NFE.HISTORICO_MANIFESTO")).toInt(), 0);
    ws->MarcaTodosXML(0);
    marca(60);
    envia(0, QStringLiteral("Serviço não prestado"), &chaves, &habilitada, &eventos);
    EXPECT_FALSE(habilitada);
    EXPECT_EQ(chaves, QStringList{chave(60)});
    // "Desacordo" goes as "1", the fifth item's code, and the CT-e package records it as 'X'.
    EXPECT_EQ(TF_Notas_Destinadas_Mde::CodigoEvento(4), QStringLiteral("1"));
    EXPECT_EQ(ultimo(60, "EVENTO").toString(), QStringLiteral("X"));
    EXPECT_EQ(ultimo(60, "JUSTIFICATIVA").toString(), QStringLiteral("Serviço não prestado"));
    EXPECT_EQ(log(), (QStringList{kPreto + QStringLiteral(":Conectado no e-Doc (http://127.0.0.1:1). CNPJ: 60701190000104"),
                                  kVerde + QStringLiteral(":Operação executada com sucesso!")}));
}

// The answers of the server's history, line by line; a blank key line is skipped; a confirmation
// goes without the justification typed; the follow-up line after a good acknowledgement only.
TEST_F(DocumentosRecebidos, EachKeysAnswerIsWrittenInItsColour)
{
    recebido(1, 1);
    recebido(2, 2, "NFE", "CANCELADA");
    lista();
    marca(1);
    envia(1, QStringLiteral("não vai"));
    EXPECT_EQ(ultimo(1, "EVENTO").toString(), QStringLiteral("1"));
    EXPECT_TRUE(ultimo(1, "JUSTIFICATIVA").isNull());
    const QString conectado = kPreto + QStringLiteral(":Conectado no e-Doc (http://127.0.0.1:1). CNPJ: 60701190000104");
    EXPECT_EQ(log(), (QStringList{conectado, kPreto + QStringLiteral(":Chave: ") + chave(1), kAzul + QStringLiteral(":Enviando MDe a Sefaz..."),
                                  kVerde + QStringLiteral(":Operação executada com sucesso!")}));
    // The same confirmation again: the package's own rows answer it.
    envia(1);
    EXPECT_EQ(log().last(), kVerde + QStringLiteral(":Essa operação já foi executada!"));
    EXPECT_TRUE(ultimo(1, "WEBSERVICE_RETORNO").toString().contains(QStringLiteral("Duplicidade de evento")));
    // An acknowledgement of the cancelled one is refused, in red, with no follow-up line.
    ws->MarcaTodosXML(0);
    marca(2);
    envia(0);
    EXPECT_EQ(log().last(), kVermelho + QLatin1Char(':') + ultimo(2, "WEBSERVICE_RETORNO").toString());
    EXPECT_TRUE(log().last().contains(QStringLiteral("REJEITADA")));
    // The authority out of reach.
    pkg_mde::falhaComunicacao = [](const QString &) { return QStringLiteral("Timeout na comunicação com a SEFAZ"); };
    ws->MarcaTodosXML(0);
    marca(1);
    envia(2, QStringLiteral("Não reconheço"));
    EXPECT_EQ(log().last(), kVermelho + QStringLiteral(":EXCEPTION: Timeout na comunicação com a SEFAZ"));
    EXPECT_EQ(ultimo(1, "JUSTIFICATIVA").toString(), QStringLiteral("Não reconheço"));
    pkg_mde::falhaComunicacao = nullptr;
    // A good acknowledgement gets the follow-up line; a blank key line writes nothing.
    recebido(3, 3);
    lista();
    marca(3);
    ScopedModal modal;
    modal->expect([](TForm *form) {
        auto *d = dynamic_cast<TF_Notas_Destinadas_Mde *>(form);
        d->Memo1->SetLines({QStringLiteral("  "), chave(3), QString()});
        d->ComboBox1->SetItemIndex(0);
        return mrOk;
    });
    ws->b_mde->Click();
    EXPECT_EQ(log(), (QStringList{conectado, kPreto + QStringLiteral(":Chave: ") + chave(3), kAzul + QStringLiteral(":Enviando MDe a Sefaz..."),
                                  kVerde + QStringLiteral(":Operação executada com sucesso!"),
                                  kAzul + QStringLiteral(":O próximo passo é o Download XML, atualize a pesquisa (F3). Recomendamos aguardar alguns minutos, "
                                                         "porque mesmo após o manifesto, a SEFAZ pode demorar para disponibilizar o XML para Download.")}));
    EXPECT_EQ(ultimo(3, "EVENTO").toString(), QStringLiteral("2"));
}

// Every key goes with the flags of the last ticked row; a failure at the third of five keys keeps
// the first two histories, writes none for the rest and restores the cursor.
TEST_F(DocumentosRecebidos, EachKeyIsAUnitOfItsOwn)
{
    recebido(1, 1, "NFE", "AUTORIZADA", 1, 10, "S");  // invalid XML, the first ticked
    for (int i = 2; i <= 5; ++i)
        recebido(i, i);
    lista();
    for (int i = 1; i <= 5; ++i)
        marca(i);
    pkg_mde::falhaComunicacao = [](const QString &c) -> QString {
        if (c == chave(3))
            oracle::raiseApplicationError(20050, QStringLiteral("Falha no envio"));
        return QString();
    };
    QString erro;
    {
        ScopedModal modal;
        modal->expect([](TForm *form) {
            dynamic_cast<TF_Notas_Destinadas_Mde *>(form)->ComboBox1->SetItemIndex(0);
            return mrOk;
        });
        try {
            ws->b_mde->Click();
        } catch (const std::exception &e) {
            erro = QString::fromUtf8(e.what());
        }
    }
    EXPECT_TRUE(erro.contains(QStringLiteral("Falha no envio"))) << erro.toStdString();
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_FALSE(ws->ProgressBar1->isVisible());
    QStringList enviadas;
    for (int i = 1; i <= 5; ++i)
        enviadas << QString::number(hostScalar(QStringLiteral("SELECT COUNT(*) FROM NOVRA_NFE.HISTORICO_MANIFESTO WHERE CHAVE_ACESSO = :C"), {{"C", chave(i)}}).toInt());
    // Grid order is newest first: 5, 4, then 3 fails.
    EXPECT_EQ(enviadas, (QStringList{"0", "0", "0", "1", "1"}));
    // The keys are sent under the wait cursor.
    std::vector<int> cursores;
    pkg_mde::falhaComunicacao = [&cursores](const QString &) {
        cursores.push_back(QApplication::overrideCursor() ? int(QApplication::overrideCursor()->shape()) : -1);
        return QString();
    };
    // Newest first: 6 (invalid XML) is ticked before 2 (valid), the last ticked row. The package
    // resolves an invalid XML only when asked, and the flag asked is the last row's 'N'.
    recebido(6, 6, "NFE", "AUTORIZADA", 1, 10, "S");
    lista();
    ws->MarcaTodosXML(0);
    marca(6);
    marca(2);
    envia(0);
    EXPECT_EQ(hostScalar(QStringLiteral("SELECT ARQUIVO_XML_INVALIDO FROM NOVRA_FIS.MDE_CONSULTARETORNO WHERE ID_MDECONSULTARETORNO = 6")).toString(), QStringLiteral("S"));
    // With the invalid row last (1 after 2), both keys go asking for it.
    ws->MarcaTodosXML(0);
    marca(2);
    marca(1);
    envia(1);
    EXPECT_EQ(hostScalar(QStringLiteral("SELECT ARQUIVO_XML_INVALIDO FROM NOVRA_FIS.MDE_CONSULTARETORNO WHERE ID_MDECONSULTARETORNO = 1")).toString(), QStringLiteral("N"));
    EXPECT_EQ(cursores.size(), 4u);
    for (int c : cursores)
        EXPECT_EQ(c, int(Qt::WaitCursor));
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

// The history opened from the received document's button, newest first with its decoded events;
// from the notes tab with "&Sincronizar", which reads the key again.
TEST_F(DocumentosRecebidos, TheHistoryOpensFromBothTabs)
{
    recebido(1, 1);
    historico(1, 1, "2");
    historico(2, 1, "X");
    lista();
    TcxGridDBTableView *v = ws->view_ImportacaoXml;
    const int mde = v->ColumnIndex(QStringLiteral("MDEDESCRICAO"));
    QStringList eventos;
    bool sincroniza = true;
    {
        ScopedModal modal;
        modal->expect([&](TForm *form) {
            auto *h = dynamic_cast<TF_HistoricoManifesto *>(form);
            EXPECT_EQ(h->Caption(), QStringLiteral("Histórico de Manifestação do Destinatário"));
            sincroniza = h->B_Grava->isVisibleTo(h);
            for (h->Q_Historico->First(); !h->Q_Historico->Eof(); h->Q_Historico->Next())
                eventos << h->Q_Historico->FieldByName(QStringLiteral("DESCR_EVENTO"))->AsString();
            return mrCancel;
        });
        EXPECT_TRUE(v->ClickButton(linha(1), mde));
        EXPECT_EQ(modal->pending(), 0);
    }
    EXPECT_EQ(eventos, (QStringList{"Desacordo", "Ciência da Operação"}));
    EXPECT_FALSE(sincroniza);

    notaGravada(91, "A", 9100, 1, chave(7).toLatin1().constData());
    historico(3, 7, "CO");
    ws->pgPrincipal->SetActivePage(ws->tsNotasEntrada);
    ASSERT_TRUE(nota()->Locate(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"), 91));
    int antes = 0, depois = 0;
    {
        ScopedModal modal;
        modal->expect([&](TForm *form) {
            auto *h = dynamic_cast<TF_HistoricoManifesto *>(form);
            sincroniza = h->B_Grava->isVisibleTo(h);
            EXPECT_EQ(h->B_Grava->Caption(), QStringLiteral("&Sincronizar"));
            EXPECT_EQ(h->chave, chave(7));
            EXPECT_EQ(h->sEspecie, QStringLiteral("NFE"));
            antes = h->Q_Historico->RecordCount();
            historico(4, 7, "2");
            h->B_Grava->Click();
            depois = h->Q_Historico->RecordCount();
            return mrCancel;
        });
        ws->cxEditRepository1ButtonItem1PropertiesButtonClick(ws->view_NotasEntrada);
        EXPECT_EQ(modal->pending(), 0);
    }
    EXPECT_TRUE(sincroniza);
    EXPECT_EQ(antes, 1);
    EXPECT_EQ(depois, 2);
}

// ---- The stored XML: download and import -------------------------------------------------------

class XmlRecebidos : public DocumentosRecebidos {
protected:
    void SetUp() override
    {
        DocumentosRecebidos::SetUp();
        ws->cxDataInicial->setText(QStringLiteral("01/01/2026"));
    }
    void TearDown() override
    {
        delete F_Nota_Entrada_DE_PARA_Produtos_V3_Novo;
        F_Nota_Entrada_DE_PARA_Produtos_V3_Novo = nullptr;
        DocumentosRecebidos::TearDown();
    }
    // A received document issued `meses` months before the server's today, manifested or not.
    void emitido(int id, int n, int meses, const char *ciencia = "S", const char *tipo = "NFE", const char *situacao = "AUTORIZADA")
    {
        recebido(id, n, tipo, situacao, 1, 10, "N", ciencia);
        host(QStringLiteral("UPDATE NOVRA_FIS.MDE_CONSULTARETORNO SET DHEMI = ADD_MONTHS(TRUNC(SYSDATE), -:M) + 0.5 WHERE ID_MDECONSULTARETORNO = :I"),
             {{"M", meses}, {"I", id}});
    }
    // What the authority holds for a key.
    void naAutoridade(int n, const QString &xml, const char *invalido = "N")
    {
        insereLinha(QStringLiteral("NOVRA_FIS.MDE_XML_AUTORIDADE"),
                    {{"CHAVE_ACESSO", chave(n)}, {"ARQUIVO_XML", xml}, {"ARQUIVO_ZIP_NOME", chave(n) + QStringLiteral(".zip")},
                     {"XML_INVALIDO", QString::fromLatin1(invalido)}});
    }
    QVariant armazenado(int n) { return hostScalar(QStringLiteral("SELECT ARQUIVO_XML FROM NOVRA_FIS.MDE_XMLNFE WHERE CHAVE = :C"), {{"C", chave(n)}}); }
    QString flags(int n)
    {
        return hostScalar(QStringLiteral("SELECT XML_DOWNLOAD || XML_EXPORTADO || ARQUIVO_XML_INVALIDO FROM NOVRA_FIS.MDE_CONSULTARETORNO "
                                         "WHERE CHAVE = :C"),
                          {{"C", chave(n)}})
                .toString();
    }
    QString pedido(int n) { return kAzul + QStringLiteral(":Solicitando XML a Sefaz da chave '") + chave(n) + QStringLiteral("'. Aguarde..."); }
    QString baixa()
    {
        return NotaEntradaFixture::tenta([this] { ws->b_download->Click(); });
    }
    QString importa()
    {
        return NotaEntradaFixture::tenta([this] { ws->b_importa_nota->Click(); });
    }
    static QString fixtureXml(const char *nome)
    {
        QFile f(testFixturePath(QStringLiteral("bindings/fixtures/") + QString::fromLatin1(nome)));
        return f.open(QIODevice::ReadOnly) ? chaves::comDigitoNoId(QString::fromUtf8(f.readAll())) : QString();
    }
    static QString chaveDoXml(const QString &xml)
    {
        return QRegularExpression(QStringLiteral("Id=\"(?:NFe|CTe)([0-9]{44})\"")).match(xml).captured(1);
    }
    // A received document whose XML was downloaded already: its key is the document's own.
    void baixado(int id, const QString &xml, const char *tipo, const char *evento = nullptr)
    {
        const QString k = chaveDoXml(xml);
        insereLinha(QStringLiteral("NOVRA_FIS.MDE_CONSULTARETORNO"),
                    {{"ID_MDECONSULTARETORNO", id}, {"CODIGO_EMPRESA", 1}, {"CHAVE", k}, {"SITUACAO_NFE", QStringLiteral("AUTORIZADA")},
                     {"TIPO_CONSULTA", QString::fromLatin1(tipo)}, {"ARQUIVO_XML_INVALIDO", QStringLiteral("N")}, {"SERIE", QStringLiteral("1")}, {"NNF", id},
                     {"CNPJ_EMITENTE", QStringLiteral("12345678000195")}, {"NOME_EMITENTE", QStringLiteral("Frigorifico Modelo")}, {"VALOR_TOTAL", 10.0},
                     {"DHEMI", QDateTime(QDate(2026, 12, 10), QTime(9, 0))}, {"XML_DOWNLOAD", QStringLiteral("S")}, {"XML_EXPORTADO", QStringLiteral("S")},
                     {"CIENCIAOPERACAO_CONFIRMADA", QStringLiteral("S")}});
        insereLinha(QStringLiteral("NOVRA_FIS.MDE_XMLNFE"), {{"CHAVE", k}, {"ARQUIVO_XML", xml}, {"ID_MDECONSULTARETORNO", id}});
        if (evento)
            insereLinha(QStringLiteral("NOVRA_NFE.HISTORICO_MANIFESTO"), {{"ID_HISTORICO_MANIFESTO", id}, {"CHAVE_ACESSO", k},
                                                                         {"EVENTO", QString::fromLatin1(evento)},
                                                                         {"DATA_EVENTO", QDateTime(QDate(2026, 12, 11), QTime(8, 0))}});
    }
    int linhaDaChave(const QString &k)
    {
        TcxGridDBTableView *v = ws->view_ImportacaoXml;
        for (int r = 0; r < v->ViewRowCount(); ++r)
            if (valor(v->ViewRowRecord(r), "CHAVE") == k)
                return r;
        return -1;
    }
    void marcaChave(const QString &k) { ws->view_ImportacaoXml->ToggleCheck(linhaDaChave(k), 0); }
};

// Each state the package can leave gives its line and colour; a key already exported or flagged
// invalid is not asked for again; only ticked authorised rows count, 1 to 50.
TEST_F(XmlRecebidos, EachDownloadOutcomeFromThePackagesState)
{
    const QString xml = QStringLiteral("<nfeProc versao=\"4.00\">ok</nfeProc>");
    emitido(1, 1, 1);            // manifested, a month old, held: stored
    emitido(2, 2, 8);            // eight months old
    emitido(3, 3, 1);            // flagged invalid by the authority
    emitido(4, 4, 1);            // the authority's zip came empty
    emitido(5, 5, 1, "N");       // never manifested
    emitido(6, 6, 1);            // gone from the received list after it was read
    emitido(7, 7, 1, "S", "NFE", "CANCELADA");  // ticked but not authorised: not asked for
    for (int n : {1, 2, 6, 7})
        naAutoridade(n, xml);
    naAutoridade(3, xml, "S");
    naAutoridade(4, QString());
    historico(30, 3, "2");
    host(QStringLiteral("UPDATE NOVRA_NFE.HISTORICO_MANIFESTO SET WEBSERVICE_RETORNO = 'AUTORIZADA|135|Evento registrado' WHERE ID_HISTORICO_MANIFESTO = 30"));
    lista();
    EXPECT_EQ(baixa(), QString());
    EXPECT_EQ(log().last(), kVermelho + QStringLiteral(":Selecione no mímino 1 chave e no máximo 50 chaves."));
    for (int n = 1; n <= 7; ++n)
        marca(n);
    host(QStringLiteral("DELETE FROM NOVRA_FIS.MDE_CONSULTARETORNO WHERE ID_MDECONSULTARETORNO = 6"));
    EXPECT_EQ(baixa(), QString());
    const QString conectado = kPreto + QStringLiteral(":Conectado no e-Doc (http://127.0.0.1:1). CNPJ: 60701190000104");
    const QString vermelho = kVermelho + QLatin1Char(':');
    // Newest first in the grid: 6, 5, 4, 3, 2, 1.
    EXPECT_EQ(log(), (QStringList{conectado, pedido(6), vermelho + QStringLiteral("Nenhum documento Encontrado."), pedido(5),
                                  vermelho + QStringLiteral("XML não disponível ou com mais 6 meses de emissão."), pedido(4),
                                  QColor(128, 0, 128).name() + QStringLiteral(":XML Autorizado o uso da NF-e e importado com falha na exportação do arquivo,"
                                                                              "aguarde alguns minutos e solicite novamente."),
                                  pedido(3), vermelho + QStringLiteral("XML não disponível!AUTORIZADA|135|Evento registrado"), pedido(2),
                                  vermelho + QStringLiteral("XML não disponível ou com mais 6 meses de emissão."), pedido(1),
                                  kVerde + QStringLiteral(":XML exportado com sucesso!"),
                                  kAzul + QStringLiteral(":Pelo menos um XML foi recebido, atualize a pesquisa (F3), e importe Notas de Entrada.")}));
    EXPECT_EQ(armazenado(1).toString(), xml);
    EXPECT_EQ(flags(1), QStringLiteral("SSN"));
    EXPECT_EQ(flags(2), QStringLiteral("NNN"));
    EXPECT_EQ(flags(3), QStringLiteral("NNS"));
    EXPECT_EQ(flags(4), QStringLiteral("SNN"));
    EXPECT_TRUE(armazenado(7).isNull());
    // Asked again: the exported and the invalid ones are not requested; the stored text stays.
    host(QStringLiteral("UPDATE NOVRA_FIS.MDE_XML_AUTORIDADE SET ARQUIVO_XML = 'outro' WHERE CHAVE_ACESSO = :C"), {{"C", chave(1)}});
    EXPECT_EQ(baixa(), QString());
    const QStringList segunda = log();
    EXPECT_FALSE(segunda.contains(pedido(1)));
    EXPECT_FALSE(segunda.contains(pedido(3)));
    EXPECT_TRUE(segunda.contains(pedido(2)));
    EXPECT_EQ(armazenado(1).toString(), xml);
    // 51 authorised ticks are refused.
    for (int i = 100; i < 146; ++i)
        recebido(i, i);
    lista();
    ws->MarcaTodosXML(1);
    ASSERT_EQ(ws->QuantidadeXMLAutorizadosSelecionados(), 51);
    EXPECT_EQ(baixa(), QString());
    EXPECT_EQ(log(), QStringList{vermelho + QStringLiteral("Selecione no mímino 1 chave e no máximo 50 chaves.")});
}

// A failing request stops the download with the database's error: the keys before it keep what
// they got, the progress bar goes and the cursor comes back; requests run under the hourglass.
TEST_F(XmlRecebidos, AFailedRequestRestoresTheProgressBarAndTheCursor)
{
    for (int n = 1; n <= 3; ++n) {
        emitido(n, n, 1);
        naAutoridade(n, QStringLiteral("<x/>"));
    }
    lista();
    for (int n = 1; n <= 3; ++n)
        marca(n);
    std::vector<int> cursores;
    pkg_mde::falhaComunicacao = [&cursores](const QString &c) -> QString {
        cursores.push_back(QApplication::overrideCursor() ? int(QApplication::overrideCursor()->shape()) : -1);
        return c == chave(2) ? QStringLiteral("Timeout") : QString();
    };
    EXPECT_TRUE(baixa().contains(QStringLiteral("Falha de comunicação com a Sefaz: Timeout")));
    EXPECT_EQ(cursores, (std::vector<int>{int(Qt::WaitCursor), int(Qt::WaitCursor)}));
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_FALSE(ws->ProgressBar1->isVisible());
    EXPECT_EQ(flags(3), QStringLiteral("SSN"));
    EXPECT_EQ(flags(2), QStringLiteral("NNN"));
    EXPECT_TRUE(armazenado(1).isNull());
}

// The import's limits: none, eleven refused, ten taken; rows not authorised skipped; a row not
// downloaded is downloaded and not imported; refused events judged by the latest of the history.
TEST_F(XmlRecebidos, WhatTheImportTakesAndWhatItRefuses)
{
    const QString vermelho = kVermelho + QLatin1Char(':');
    EXPECT_EQ(importa(), QString());
    for (int n = 1; n <= 11; ++n)
        recebido(n, n, "NFE", "AUTORIZADA", 1, 10, "N", "S", "S");
    recebido(12, 12, "NFE", "CANCELADA", 1, 10, "N", "S", "S");
    lista();
    EXPECT_EQ(importa(), QString());
    EXPECT_EQ(log().last(), vermelho + QStringLiteral("Nenhuma nota foi selecionada para gerar a entrada!"));
    ws->MarcaTodosXML(1);
    EXPECT_EQ(importa(), QString());
    EXPECT_EQ(log().last(), vermelho + QStringLiteral("Não é permitido selecionar mais que 10 notas simultaneamente!"));
    ws->MarcaTodosXML(0);
    // Ten ticks (one cancelled among them does not count): each refused by its latest event.
    const char *eventos[] = {"3", "4", "DO", "OR", "X"};
    for (int i = 0; i < 5; ++i) {
        historico(100 + i, i + 1, "2");
        historico(200 + i, i + 1, eventos[i]);
    }
    historico(110, 6, "3");
    historico(210, 6, "2");  // refused once, acknowledged later: not refused, its XML missing
    recebido(20, 20);        // not downloaded yet
    lista();
    for (int n : {1, 2, 3, 4, 5, 12, 20})
        marca(n);
    EXPECT_EQ(ws->QuantidadeXMLAutorizadosSelecionados(), 6);
    EXPECT_EQ(importa(), QString());
    const QStringList linhas = log();
    SCOPED_TRACE(linhas.join(QLatin1Char('\n')).toStdString());
    const QString recusa = QStringLiteral("Não é permitido gerar entrada quando o evento do Manifesto é \"Desconhecimento da Operação\", \"Operação não "
                                          "realizada\" ou \"Desacordo(CTe)\"! Chave de acesso: ");
    for (int n = 1; n <= 5; ++n) {
        EXPECT_TRUE(linhas.contains(vermelho + recusa + chave(n))) << n;
        EXPECT_TRUE(linhas.contains(vermelho + QStringLiteral("Não foi gerado Entrada para a Chave de acesso: ") + chave(n))) << n;
    }
    EXPECT_FALSE(linhas.contains(vermelho + recusa + chave(6)));
    EXPECT_FALSE(linhas.join(QLatin1Char('\n')).contains(chave(12)));
    EXPECT_TRUE(linhas.contains(vermelho + QStringLiteral("XML não encontrado! Chave de acesso: ") + chave(20)));
    EXPECT_TRUE(linhas.contains(vermelho + QStringLiteral("Não foi gerado Entrada para a Chave de acesso: ") + chave(20)));
    // The downloaded-first row went through the download (its log begins with the connection).
    EXPECT_EQ(flags(20), QStringLiteral("NNN"));
    // The closing search ran: no tick is left.
    EXPECT_EQ(ws->QuantidadeXMLAutorizadosSelecionados(), 0);
    // Key 6 has no stored XML: its import stops the action with the not-found line, and the
    // closing search does not run (the ticks stay).
    marca(6);
    EXPECT_EQ(importa(), QStringLiteral("Abort"));
    EXPECT_EQ(log().last(), vermelho + QStringLiteral("Erro ao importar XML do CTe: Chave de Acesso: ") + chave(6) + QStringLiteral(" não encontrada!"));
    EXPECT_EQ(ws->QuantidadeXMLAutorizadosSelecionados(), 1);
}

// A stored NF-e 4.00 goes through the duplicate, recipient and supplier checks to the current
// import form; closing it runs the search, which drops the imported document; a caller's open
// transaction is not committed; a 3.10 NF-e and a 2.00 CT-e are refused by their version.
TEST_F(XmlRecebidos, AStoredDocumentGoesToTheCurrentImportForm)
{
    const QString nfe = fixtureXml("nfe400_frigorifico.xml"), cte = fixtureXml("cte400_normal.xml"), nfe310 = fixtureXml("nfe310_frigorifico.xml"),
                  cte200 = fixtureXml("cte200_normal.xml");
    const QString kNfe = chaveDoXml(nfe), kCte = chaveDoXml(cte);
    baixado(1, nfe, "NFE");
    baixado(2, cte, "CTE");
    baixado(3, nfe310, "NFE");
    baixado(4, cte200, "CTE");
    lista();
    const QString vermelho = kVermelho + QLatin1Char(':');
    auto importaChave = [&](const QString &k) {
        ws->MarcaTodosXML(0);
        marcaChave(k);
        return importa();
    };
    // The supplier is not registered yet; then the production recipient is another company.
    EXPECT_EQ(importaChave(kNfe), QStringLiteral("Abort"));
    EXPECT_EQ(log().last(), vermelho + QStringLiteral("Fornecedor não cadastrado! Chave de Acesso: ") + kNfe);
    EXPECT_EQ(F_Nota_Entrada_DE_PARA_Produtos_V3_Novo, nullptr);
    host(QStringLiteral("INSERT INTO NOVRA_VEN.ENTIDADE (ID_ENTIDADE, NOME, CNPJ_CPF, ATIVA) VALUES (150, 'Frigorifico Modelo', '12.345.678/0001-95', 1)"));
    host(QStringLiteral("INSERT INTO NOVRA_MAT.FORNECEDOR (CODIGO_FORNECEDOR, RAZAO_SOCIAL, ID_ENTIDADE, CGC, UF, SITUACAO) "
                        "VALUES (150, 'Frigorifico Modelo Ltda', 150, '12345678000195', 'SP', 'A')"));
    host(QStringLiteral("UPDATE NOVRA_NFE.PARAMETROS SET IDENTIFICACAO_AMBIENTE_NFE = 1 WHERE CODIGO_EMPRESA = 1"));
    EXPECT_EQ(importaChave(kNfe), QStringLiteral("Abort"));
    EXPECT_EQ(log().last(), vermelho + QStringLiteral("CNPJ do Destinatário da Nota não confere com a Empresa selecionada. Chave de Acesso: ") + kNfe);
    EXPECT_EQ(F_Nota_Entrada_DE_PARA_Produtos_V3_Novo, nullptr);
    host(QStringLiteral("UPDATE NOVRA_FIS.EMPRESA SET CNPJ = '98.765.432/0001-10' WHERE CODIGO_EMPRESA = 1"));
    // Now it opens, for the company, the key and the species; the caller's transaction stays open.
    TDatabase *db = ws->Q_ImportaXML->database();
    db->StartTransaction();
    host(QStringLiteral("INSERT INTO NOVRA.CLAUSULA_IN (CHAVE, NUMERO) VALUES (77, 1)"));
    double fornecedor = 0;
    QString especie, chaveForm;
    {
        ScopedModal modal;
        modal->expect([&](TForm *form) {
            auto *f = dynamic_cast<TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo *>(form);
            EXPECT_NE(f, nullptr);
            if (f) {
                fornecedor = f->codigo_fornecedor;
                especie = f->nEspecie;
                chaveForm = f->nChaveAcesso;
            }
            // Saved meanwhile (by the form): the closing search drops the document.
            notaGravada(95, "A", 1234, 0, kNfe.toLatin1().constData());
            return mrCancel;
        });
        EXPECT_EQ(importaChave(kNfe), QString());
        EXPECT_EQ(modal->pending(), 0);
    }
    EXPECT_EQ(fornecedor, 150);
    EXPECT_EQ(especie, QStringLiteral("NFE"));
    EXPECT_EQ(chaveForm, kNfe);
    EXPECT_EQ(linhaDaChave(kNfe), -1);
    EXPECT_TRUE(db->InTransaction());
    db->Rollback();
    EXPECT_EQ(hostScalar(QStringLiteral("SELECT COUNT(*) FROM NOVRA.CLAUSULA_IN WHERE CHAVE = 77")).toInt(), 0);
    // The CT-e 4.00 of a registered carrier opens too; once entered for the company since the
    // list was read, refused.
    host(QStringLiteral("INSERT INTO NOVRA_VEN.ENTIDADE (ID_ENTIDADE, NOME, CNPJ_CPF, ATIVA) VALUES (151, 'Transfrio', '11.222.333/0001-44', 1)"));
    host(QStringLiteral("INSERT INTO NOVRA_MAT.FORNECEDOR (CODIGO_FORNECEDOR, RAZAO_SOCIAL, ID_ENTIDADE, CGC, UF, SITUACAO) "
                        "VALUES (151, 'Transfrio Logistica', 151, '11222333000144', 'SP', 'A')"));
    {
        ScopedModal modal;
        modal->expect([&](TForm *form) {
            auto *f = dynamic_cast<TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo *>(form);
            EXPECT_EQ(f ? f->nEspecie : QString(), QStringLiteral("CTE"));
            return mrCancel;
        });
        EXPECT_EQ(importaChave(kCte), QString());
        EXPECT_EQ(modal->pending(), 0);
    }
    notaGravada(96, "A", 98765, 0, kCte.toLatin1().constData());
    EXPECT_EQ(importaChave(kCte), QStringLiteral("Abort"));
    const QDate hoje = DataHoraServidor().date();
    EXPECT_EQ(log().last(), vermelho + QStringLiteral("Uma nota de entrada com esta chave de acesso já existe cadastrada no sistema\r\rDocumento: 98765\r"
                                                      "Data de Entrada: ") + hoje.toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral("\rChave de Acesso: ") + kCte);
    // By their version.
    EXPECT_EQ(importaChave(chaveDoXml(nfe310)), QStringLiteral("Abort"));
    EXPECT_EQ(log().last(), vermelho + QStringLiteral("Versão de XML não suportada! Apenas permitida versão 4.00 do layout da NFe! Chave de Acesso: ")
                                    + chaveDoXml(nfe310));
    EXPECT_EQ(importaChave(chaveDoXml(cte200)), QStringLiteral("Abort"));
    EXPECT_EQ(log().last(), vermelho + QStringLiteral("Versão de XML não suportada! Apenas permitida versão 4.00 do layout da NFe!"));
    EXPECT_EQ(F_Nota_Entrada_DE_PARA_Produtos_V3_Novo, nullptr);
}

}  // namespace
