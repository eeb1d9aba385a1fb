// "Documentos" of the CT-e tab: the boxes follow the kinds of the ticked CT-e, a normal CT-e not
// authorised stops the run, contracts and declarations come from their models (key 17 holding
// the CT-e while the model's queries run), freight letters and fuel orders print by the
// workspace, and the printed letters are booked as incoming invoices; the fuel orders on their
// own: what is left out, the quantity text, two to a page.
#include "ModeloDocumentoFixture.h"

#include "edoc/U_eDocImpressaoDocumentos.h"
#include "framework/U_Preview.h"
#include "oracle/Registry.h"

#include <QFile>

namespace {

// The tests seed CT-e rows, trips, fuel orders and freight letters, then drive the "Documentos"
// dialog or call the fuel-order printing on the workspace directly. documentos() queues a handler
// before it clicks the button, so a test's checks and its press of the print button run inside
// that click. What comes out is read from relatorios, impressosOffice, the dialog texts and the
// tables. relatorios grows through a test unless cleared, so a count after a second run includes
// the first.
class DocumentosCTe : public ModeloDocumentoFixture {
protected:
    void SetUp() override
    {
        ModeloDocumentoFixture::SetUp();
        // Driver 31 hangs on entity 602, a row these inserts rely on rather than create. viagem()
        // puts this driver on each trip it inserts.
        host("INSERT INTO NOVRA_RH.FUNCIONARIO (ID_FUNCIONARIO, NOME, ID_ENTIDADE) VALUES (31, 'João Motorista', 602)");
        host("INSERT INTO NOVRA_MAT.MATERIAL (ID_MATERIAL, CODIGO_MATERIAL, DESCRICAO) VALUES (950, 950, 'ÓLEO DIESEL S10')");
        // The vehicle names material 950 as its fuel, so an order can reach both the plate and the
        // fuel description through the trip's vehicle.
        host("INSERT INTO NOVRA_FRO.EQUIPAMENTO (CODIGO_EQUIPAMENTO, DESCRICAO, NUMERO_PLACA, ID_MATERIAL_COMBUSTIVEL) VALUES (70, 'Scania', 'QWE4R56', 950)");
        host("INSERT INTO NOVRA_MAT.FORNECEDOR (CODIGO_FORNECEDOR, RAZAO_SOCIAL, CIDADE, UF) VALUES (80, 'Posto Estrela', 'Gurupi', 'TO')");
        // No CT-e belongs to this category until a test sets ID_CATEGORIA_CTE = 1; the flag
        // DOCUMENTO_MANUAL is what keeps a trip's fuel orders out of the print.
        host("INSERT INTO NOVRA_FIS.CATEGORIA_CTE (ID_CATEGORIA_CTE, DESCRICAO, DOCUMENTO_MANUAL) VALUES (1, 'MANUAL', 1)");
    }

    // The CT-e's trip (subcontracted to the receiver 603 when asked) with its driver.
    void viagem(int viagem, int cte, bool subcontratada = false)
    {
        // The trip and its driver are inserted on the first call for a trip number. A later call
        // adds one more CT-e to the same trip and ignores `subcontratada`: viagem(5, 1, true) then
        // viagem(5, 2, true) leave one trip with two CT-e.
        if (!hostScalar(QStringLiteral("SELECT COUNT(*) FROM NOVRA_FIS.CTE_VIAGEM WHERE ID_CTE_VIAGEM = %1").arg(viagem)).toInt()) {
            // Entity 603 is written even when SUBCONTRATACAO is 0, so the flag, not the entity,
            // says whether the trip is subcontracted.
            host(QStringLiteral("INSERT INTO NOVRA_FIS.CTE_VIAGEM (ID_CTE_VIAGEM, CODIGO_EMPRESA, SUBCONTRATACAO, SUBCONTRATADO_ID_ENTIDADE, CODIGO_VEICULO) "
                                "VALUES (%1, 1, %2, 603, 70)")
                     .arg(viagem)
                     .arg(subcontratada ? 1 : 0));
            host(QStringLiteral("INSERT INTO NOVRA_FIS.CTE_VIAGEM_MOTORISTA (ID_CTE_VIAGEM_MOTORISTA, ID_CTE_VIAGEM, ID_FUNCIONARIO) VALUES (%1, %1, 31)")
                     .arg(viagem));
        }
        // The link runs from the CT-e through CTE_VIAGEM_PEDIDO and VIAGEM_PEDIDO to the trip. The
        // middle id is the CT-e id times 100 (CT-e 2 gives 200), so a second call for the same
        // CT-e would repeat both ids.
        host(QStringLiteral("INSERT INTO NOVRA_FIS.VIAGEM_PEDIDO (ID_VIAGEM_PEDIDO, ID_CTE_VIAGEM) VALUES (%1, %2)").arg(cte * 100).arg(viagem));
        host(QStringLiteral("INSERT INTO NOVRA_FIS.CTE_VIAGEM_PEDIDO (ID_CTE_VIAGEM_PEDIDO, ID_CTE, ID_VIAGEM_PEDIDO) VALUES (%1, %1, %2)")
                 .arg(cte)
                 .arg(cte * 100));
    }

    // A fuel order of 350 at supplier 80 with the fill-the-tank flag off. `extra` is a raw SET
    // clause applied afterwards, so it can override those defaults or mark the order cancelled or
    // invoiced.
    void abastecimento(int id, int viagem, int codigo, const QString &extra = QString())
    {
        host(QStringLiteral("INSERT INTO NOVRA_FIS.CTE_VIAGEM_ABASTECIMENTO (ID_CTE_VIAGEM_ABASTECIMENTO, ID_CTE_VIAGEM, CODIGO_ORDEM_ABASTECIMENTO, "
                            "CODIGO_FORNECEDOR, QUANTIDADE, COMPLETAR_TANQUE) VALUES (%1, %2, %3, 80, 350, 0)")
                 .arg(id)
                 .arg(viagem)
                 .arg(codigo));
        // `extra` is substituted before the id, so it must not itself contain a marker such as %1,
        // which the second arg() would replace.
        if (!extra.isEmpty())
            host(QStringLiteral("UPDATE NOVRA_FIS.CTE_VIAGEM_ABASTECIMENTO SET %1 WHERE ID_CTE_VIAGEM_ABASTECIMENTO = %2").arg(extra).arg(id));
    }

    // The letter goes to entity 604, not to the trip's subcontractor 603, and needs no trip: a
    // CT-e with a letter alone is enough to mark the freight letter box.
    void carta(int seq, int cte)
    {
        host(QStringLiteral("INSERT INTO NOVRA_FIS.CTE_CARTA_FRETE (SEQUENCIAL_CARTA_FRETE, ID_CTE, ID_ENTIDADE_SUBCONTRATADO, VALOR_SUBCONTRATACAO, "
                            "TOTAL_SUBCONTRATACAO, SUBCONTRATADO_ADIANTAMENTO) VALUES (%1, %2, 604, 1000, 1000, 200)")
                 .arg(seq)
                 .arg(cte));
    }

    // "Documentos" on the CT-e tab with every CT-e ticked; `acao` acts on the dialog shown.
    void documentos(const std::function<void(TF_eDocImpressaoDocumentos *)> &acao)
    {
        TF_eDoc *f = abaCTe();
        // The handler has to be queued before the click, because the dialog runs modally inside
        // btnDocumentosClick. Capturing `acao` by reference is sound for the same reason: it is
        // used before this method returns.
        modal->expect([&acao](TForm *form) {
            auto *d = qobject_cast<TF_eDocImpressaoDocumentos *>(form);
            // A form of another class fails the test here, and the check below keeps the null
            // pointer from reaching `acao`.
            EXPECT_NE(d, nullptr);
            if (d)
                acao(d);
            // The handler has already pressed whatever button it wanted, so the result merely
            // closes the dialog.
            return mrCancel;
        });
        f->btnDocumentosClick(nullptr);
    }

    // A box counts as true when it is both ticked and enabled. A false therefore does not tell
    // which of the two is missing; tests that care ask Checked() or isEnabled() themselves.
    static std::vector<std::pair<QString, bool>> caixas(TF_eDocImpressaoDocumentos *d)
    {
        return {{"CO", d->chkContrato->Checked() && d->chkContrato->isEnabled()},
                {"DE", d->chkDeclaracao->Checked() && d->chkDeclaracao->isEnabled()},
                {"CA", d->chkCartaFrete->Checked() && d->chkCartaFrete->isEnabled()},
                {"AB", d->chkAbastecimento->Checked() && d->chkAbastecimento->isEnabled()}};
    }

    QStringList linhas(TF_eDocImpressaoDocumentos *d)
    {
        QStringList l;
        // The rows are listed in the order of the dataset, so the comparison also fixes the
        // sorting. A row without a file name, such as a freight letter, ends in a blank: "1 CA ".
        for (d->ppQ_Reports->First(); !d->ppQ_Reports->Eof(); d->ppQ_Reports->Next())
            l << d->ppQ_Reports->FieldByName("ID_CTE")->AsString() + " " + d->ppQ_Reports->FieldByName("TIPO")->AsString() + " " +
                     d->ppQ_Reports->FieldByName("NOME_ARQUIVO")->AsString();
        return l;
    }

    int notasEntrada() { return hostScalar("SELECT COUNT(*) FROM NOVRA_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_CARTA_FRETE IS NOT NULL").toInt(); }
};

// Three prints of one letter: the first books it, the reprint leaves the package alone, and with
// the issue rows deleted the next print counts as a first one again.
TEST_F(DocumentosCTe, OnlyAFreightLetterMarksItsBoxThePrintedLetterIsBookedOnce)
{
    cte(1, 321, "3.00", "A");
    carta(11, 1);
    // Every call of the package that books a letter.
    const oracle::Routine pacote = oracle::findRoutine("NOVRA_FIS.PKG_CTE.GERAR_NOTA_ENTRADA_CARTA_FRETE")->body;
    int chamadas = 0;
    // The wrapper counts and then runs the saved body, so the booking still takes place and calls
    // and invoices can be checked separately.
    oracle::registerProcedure("NOVRA_FIS.PKG_CTE.GERAR_NOTA_ENTRADA_CARTA_FRETE", [&chamadas, pacote](oracle::Session &s, oracle::Args &a) {
        ++chamadas;
        return pacote(s, a);
    });
    // The destructor restores the package routine even when an ASSERT leaves the test early.
    // Otherwise the registry would keep a wrapper that refers to the dead local `chamadas`.
    struct Restaura {
        oracle::Routine r;
        ~Restaura() { oracle::registerProcedure("NOVRA_FIS.PKG_CTE.GERAR_NOTA_ENTRADA_CARTA_FRETE", r); }
    } restaura{pacote};

    documentos([&](TF_eDocImpressaoDocumentos *d) {
        EXPECT_EQ(caixas(d), (std::vector<std::pair<QString, bool>>{{"CO", false}, {"DE", false}, {"CA", true}, {"AB", false}}));
        EXPECT_FALSE(d->chkContrato->isEnabled());
        EXPECT_FALSE(d->chkAbastecimento->Checked());
        // B_VisualizaClick serves both buttons and takes the pressed one as its sender; here it is
        // the print button.
        d->B_VisualizaClick(d->B_Imprime);
    });
    // An ASSERT, since the next line reads the first element.
    ASSERT_EQ(relatorios.size(), 1) << textos().join(" / ").toStdString();
    EXPECT_TRUE(relatorios[0].contains("CARTA FRETE"));
    EXPECT_EQ(dialogs->lastText(), "Processo Concluído!");
    EXPECT_EQ(dialogs->shown.back().caption, ".:: Aviso ::.");
    EXPECT_EQ(chamadas, 1);
    EXPECT_EQ(notasEntrada(), 1);

    // A reprint of a letter with its invoice does not call the package.
    chamadas = 0;
    documentos([](TF_eDocImpressaoDocumentos *d) { d->B_VisualizaClick(d->B_Imprime); });
    EXPECT_EQ(relatorios.size(), 2);
    // The reprint is told apart by its text "Sem Valor"; it is at index 1 because the first report
    // is still in the list.
    EXPECT_TRUE(relatorios[1].contains("Sem Valor"));
    EXPECT_EQ(chamadas, 0);
    EXPECT_EQ(notasEntrada(), 1);

    // A first print always calls it, even for a letter that has its invoice.
    host("DELETE FROM NOVRA_FIS.CTE_CARTA_FRETE_EMISSAO");
    documentos([](TF_eDocImpressaoDocumentos *d) { d->B_VisualizaClick(d->B_Imprime); });
    EXPECT_EQ(chamadas, 1);
    // The call was made, yet the count stays at 1: running the package for a letter already booked
    // adds no second invoice.
    EXPECT_EQ(notasEntrada(), 1);
}

TEST_F(DocumentosCTe, ANormalCTeNotAuthorisedStopsTheRunAContingencyOnePasses)
{
    cte(1, 321);  // in entry, normal emission
    viagem(5, 1);
    // The order makes the fuel box available, so the run below is stopped by the CT-e's status and
    // not by a lack of documents.
    abastecimento(51, 5, 7001);
    documentos([](TF_eDocImpressaoDocumentos *d) {
        EXPECT_TRUE(d->chkAbastecimento->Checked());
        d->B_VisualizaClick(d->B_Imprime);
    });
    EXPECT_EQ(dialogs->lastText(), "O CT-e 321 Não esta com situação Autorizada! Por favor Verifique.");
    EXPECT_TRUE(relatorios.isEmpty());

    // The status is left as it was; emission form 5 alone lets the same CT-e through.
    host("UPDATE NOVRA_FIS.CTE SET FORMA_EMISSAO = 5");
    documentos([](TF_eDocImpressaoDocumentos *d) { d->B_VisualizaClick(d->B_Imprime); });
    // One report in total also confirms that the stopped run printed nothing.
    ASSERT_EQ(relatorios.size(), 1) << textos().join(" / ").toStdString();
    EXPECT_TRUE(relatorios[0].contains("ORDEM DE ABASTECIMENTO"));
    EXPECT_TRUE(relatorios[0].contains("7001"));
    EXPECT_EQ(dialogs->lastText(), "Processo Concluído!");

    // No box marked.
    documentos([](TF_eDocImpressaoDocumentos *d) {
        // The fuel box was the one marked box, so clearing it leaves the dialog with no kind to
        // show.
        d->chkAbastecimento->SetChecked(false);
        d->B_VisualizaClick(d->B_Visualiza);
    });
    EXPECT_EQ(dialogs->lastText(), "É Necessário Informar um Tipo de Documento!");
}

TEST_F(DocumentosCTe, ContractAndDeclarationRowsAndAClearedBoxOrAMissingSuite)
{
    cte(1, 321, "3.00", "A");
    cte(2, 322, "3.00", "A");
    cte(3, 323, "3.00", "A");
    // Type 3 together with ID_CTE_SUBSTITUIDO makes CT-e 3 the replacement of CT-e 2, which costs
    // CT-e 2 its declaration row.
    host("UPDATE NOVRA_FIS.CTE SET TIPO_CTE = 3, ID_CTE_SUBSTITUIDO = 2 WHERE ID_CTE = 3");
    viagem(5, 1, true);
    viagem(5, 2, true);
    modelo(20, "O", "contrato.fodt", fodt({"<<NUMERO_CTE>>"}));
    modelo(30, "O", "declaracao.fodt", fodt({"<<NUMERO_CTE>>"}));
    // Model 40 differs from the other two in its last argument. It is linked to entity 601 just
    // like model 30, yet it must not appear among the rows expected below.
    modelo(40, "O", "restrito.fodt", fodt({"x"}), 2);
    // The contract model is one setting for all CT-e, while declaration models are linked to
    // entities in the rows that follow.
    host("UPDATE NOVRA_VEN.PARAMETROS SET ID_MODELO_DOCUMENTO_CONTRATO = 20");
    host("INSERT INTO NOVRA_VEN.DOCUMENTOS_TRANSPORTADORA (ID_DOCUMENTOS_TRANSPORTADORA, CODIGO_EMPRESA, ID_ENTIDADE, ID_MODELO_DOCUMENTO) VALUES (1, 1, 601, 30)");
    host("INSERT INTO NOVRA_VEN.DOCUMENTOS_TRANSPORTADORA (ID_DOCUMENTOS_TRANSPORTADORA, CODIGO_EMPRESA, ID_ENTIDADE, ID_MODELO_DOCUMENTO) VALUES (2, 1, 601, 40)");
    host("INSERT INTO NOVRA_VEN.DOCUMENTOS_TRANSPORTADORA (ID_DOCUMENTOS_TRANSPORTADORA, CODIGO_EMPRESA, ID_ENTIDADE, ID_MODELO_DOCUMENTO) VALUES (3, 1, 604, 30)");
    // The letter's subcontractor 604 also has a declaration model linked, but CT-e 1 is still
    // expected to list its declaration once.
    carta(11, 1);
    documentos([&](TF_eDocImpressaoDocumentos *d) {
        // CT-e 2 is replaced by 3: its contract, no declaration; 3 has no subcontracted trip.
        EXPECT_EQ(linhas(d), (QStringList{"1 CA ", "1 CO contrato.fodt-1", "1 DE declaracao.fodt-1", "2 CO contrato.fodt-2", "3 DE declaracao.fodt-3"}));
        EXPECT_EQ(caixas(d), (std::vector<std::pair<QString, bool>>{{"CO", true}, {"DE", true}, {"CA", true}, {"AB", false}}));
        // Without a suite: the message once per declaration row, the contracts skipped, the letter printed.
        d->chkContrato->SetChecked(false);
        // A suite name that matches no office program sends the run down the path without a
        // viewer.
        d->Modelo.Software = "NENHUM";
        d->B_VisualizaClick(d->B_Imprime);
    });
    // Two messages for the two declaration rows, CT-e 1 and 3. The contract rows would have raised
    // more had their box stayed ticked.
    EXPECT_EQ(textos().filter("Não existe nenhum Software necessário para visualizar o documento!").size(), 2) << textos().join(" / ").toStdString();
    EXPECT_EQ(relatorios.size(), 1);
    EXPECT_EQ(dialogs->lastText(), "Processo Concluído!");
}

TEST_F(DocumentosCTe, TwoCTeWithOneDeclarationModelPrintTwoFilesEachWithItsCTe)
{
    // The texts are read from documents a real office suite has filled in, so the test is skipped
    // where there is none.
    if (!office::installed())
        GTEST_SKIP() << "LibreOffice is not installed";
    cte(1, 321, "3.00", "A");
    cte(2, 322, "3.00", "A");
    modelo(30, "O", "declaracao.fodt", fodt({"Declaração do CT-e <<NUMERO_CTE>>"}));
    // The model's query picks its CT-e from key 17. If both were in the key at once, the query
    // would return two rows for each file, and the first file could not be tied to 321 alone.
    consultaModelo(31, 30, "CTE", "SELECT NUMERO_CTE FROM NOVRA_FIS.CTE WHERE ID_CTE IN (SELECT NUMERO FROM NOVRA.CLAUSULA_IN WHERE CHAVE = 17)");
    host("INSERT INTO NOVRA_VEN.DOCUMENTOS_TRANSPORTADORA (ID_DOCUMENTOS_TRANSPORTADORA, CODIGO_EMPRESA, ID_ENTIDADE, ID_MODELO_DOCUMENTO) VALUES (1, 1, 601, 30)");
    documentos([&](TF_eDocImpressaoDocumentos *d) {
        // Output goes to the test's own folder; the trailing slash is part of the prefix, and the
        // files are looked for there afterwards.
        d->Modelo.DiretorioTemp = pasta.path() + "/";
        d->B_VisualizaClick(d->B_Imprime);
        EXPECT_FALSE(d->Modelo.OpenOffice);  // the print run ends the suite
    });
    ASSERT_EQ(impressosOffice.size(), 2u) << textos().join(" / ").toStdString();
    EXPECT_TRUE(impressosOffice[0].texto.contains("Declaração do CT-e 321")) << impressosOffice[0].texto.toStdString();
    EXPECT_TRUE(impressosOffice[1].texto.contains("Declaração do CT-e 322"));
    EXPECT_EQ(impressosOffice[0].copias, 1);
    // The CT-e id is appended to the model's file name, which keeps the second declaration from
    // overwriting the first.
    EXPECT_TRUE(QFile::exists(pasta.filePath("declaracao.fodt-1")));
    EXPECT_TRUE(QFile::exists(pasta.filePath("declaracao.fodt-2")));
    EXPECT_EQ(dialogs->lastText(), "Processo Concluído!");
}

// Seven orders are seeded and three may print: 7001, 7002 and 7006. Two share the first page and
// the third goes on the second.
TEST_F(DocumentosCTe, FuelOrdersLeaveOutManualCancelledAndInvoicedOnesTwoToAPage)
{
    cte(1, 321, "3.00", "A");
    cte(2, 322, "3.00", "A");
    host("UPDATE NOVRA_FIS.CTE SET ID_CATEGORIA_CTE = 1 WHERE ID_CTE = 2");
    viagem(5, 1);
    viagem(6, 2);
    abastecimento(51, 5, 7001, "COMPLETAR_TANQUE = 1");
    abastecimento(52, 5, 7002);
    abastecimento(53, 5, 7003, "CANCELADO = 1");
    abastecimento(54, 5, 7004, "SEQUENCIAL_NOTA_ENTRADA = 77");
    // A cancelling user is enough to leave the order out, even though CANCELADO is not set here.
    abastecimento(55, 5, 7005, "USUARIO_CANCELAMENTO = 'FULANO'");
    abastecimento(56, 5, 7006);
    abastecimento(61, 6, 7101);  // a manual-category CT-e's trip
    TF_eDoc *f = abaCTe();
    // True prints straight away; false, further down, goes through the preview form.
    f->previewAbastecimentoViagem(true);
    EXPECT_TRUE(modal->shown.isEmpty());  // printed without a dialog
    ASSERT_EQ(relatorios.size(), 1);
    // Pages in the captured text are parted by form feeds.
    const QStringList paginas = relatorios[0].split('\f');
    ASSERT_EQ(paginas.size(), 2) << relatorios[0].toStdString();
    EXPECT_EQ(paginas[0].count("ORDEM DE ABASTECIMENTO"), 2);
    // 7001 has the fill flag and 7002 keeps its default quantity, so the first page must show both
    // wordings.
    EXPECT_TRUE(paginas[0].contains("COMPLETAR O TANQUE"));
    EXPECT_TRUE(paginas[0].contains("350 LITROS"));
    EXPECT_TRUE(paginas[0].contains("Posto Estrela"));
    EXPECT_TRUE(paginas[0].contains("Gurupi - TO"));
    EXPECT_TRUE(paginas[0].contains("QWE4R56"));
    EXPECT_TRUE(paginas[0].contains("ÓLEO DIESEL S10"));
    EXPECT_TRUE(paginas[0].contains("João Motorista"));
    EXPECT_TRUE(paginas[0].contains("123.456.789-09"));
    EXPECT_TRUE(paginas[1].contains("7006"));
    for (const char *fora : {"7003", "7004", "7005", "7101"})
        EXPECT_FALSE(relatorios[0].contains(fora)) << fora;
    // The dividing line prints after the first order of each pair only.
    EXPECT_TRUE(f->ppLinhaDivisoria->Visible);

    // Preview: shown, released, the buttons enabled again also when the preview fails.
    modal->expect([](TForm *form) {
        EXPECT_NE(qobject_cast<TF_Preview *>(form), nullptr);
        // The throw plays a preview that fails while shown. The return after it is not reached but
        // gives the lambda its result type.
        throw Exception("falha na visualização");
        return mrCancel;
    });
    // The exception must travel on to the caller, and the print button must be usable again
    // nonetheless.
    EXPECT_THROW(f->previewAbastecimentoViagem(false), Exception);
    EXPECT_TRUE(f->btnImprime->isEnabled());

    // Nothing to print.
    host("DELETE FROM NOVRA_FIS.CTE_VIAGEM_ABASTECIMENTO");
    f->previewAbastecimentoViagem(true);
    EXPECT_EQ(dialogs->lastText(), "Não foi Encontrado Dados para a Impressão!");
    // Still the one report from the start: neither the failed preview nor the empty run added any.
    EXPECT_EQ(relatorios.size(), 1);
}

// The emitter's state registration prints as the registration routine formats it: "ISENTO" for
// none, a São Paulo one of twelve digits as ###.###.###.###.
TEST_F(DocumentosCTe, FuelOrdersPrintTheEmittersRegistrationFormatted)
{
    cte(1, 321, "3.00", "A");
    viagem(5, 1);
    abastecimento(51, 5, 7001);
    TF_eDoc *f = abaCTe();
    // A null pointer becomes an empty QVariant and so clears the column; the second case goes from
    // 110042490114 to 110.042.490.114.
    const struct {
        const char *inscricao, *uf, *impresso;
    } casos[] = {{nullptr, nullptr, "Insc. Estadual: ISENTO"}, {"110042490114", "SP", "Insc. Estadual: 110.042.490.114"}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.impresso);
        host("UPDATE NOVRA_VEN.ENTIDADE SET INSCRICAO_ESTADUAL = :I, UF = :U WHERE ID_ENTIDADE = 800",
             {{"I", c.inscricao ? QVariant(QString::fromLatin1(c.inscricao)) : QVariant()}, {"U", c.uf ? QVariant(QString::fromLatin1(c.uf)) : QVariant()}});
        // Cleared on each pass, so that a size of 1 means this pass printed.
        relatorios.clear();
        f->previewAbastecimentoViagem(true);
        ASSERT_EQ(relatorios.size(), 1);
        // The CNPJ is part of the searched text, which ties the registration to the emitter's own
        // line.
        EXPECT_TRUE(relatorios[0].contains(QString::fromUtf8("CNPJ: 11.222.333/0001-81 ") + QString::fromUtf8(c.impresso))) << relatorios[0].toStdString();
    }
}

}  // namespace
