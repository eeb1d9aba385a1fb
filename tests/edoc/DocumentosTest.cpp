// "Documentos" after billing and "Certificados": the remittance type decides the route; trade
// bills and slips by the notes' collection species; the layout name checked; the certificate
// form once per note.
#include "EdocFixture.h"

#include "Classes/GBBoleto/U_EdocImpressaoBoleto.h"
#include "edoc/U_eDoc_RegistroBoletos.h"
#include "layouts/U_Rel_Nota_Avulsa_Certificado_Inspecao.h"

namespace {

// The tests seed notes, titles and a collection account, tick the notes through todas() and press
// "Documentos" or "Certificados". Most replace the workspace's hooks for layouts, slips,
// registration, CT-e documents or certificates with lambdas or a counter, so they see which route
// was taken and with what. The notes handed to a route sit in numbered keys of CLAUSULA_IN, which
// must be counted inside the hook because the run clears them at its end. Notes are seeded before
// todas(), while the layout name may be changed later, as it takes effect at the click.
class Documentos : public EdocFixture {
protected:
    // Counts how often slips are handed over and registers nothing. The workspace holds a plain
    // pointer to it, so the test has to detach it before it goes out of scope.
    struct Registro : IRegistroBoletos {
        int chamadas = 0;
        void incluirBoletosPlugBoleto(TF_eDoc &) override { ++chamadas; }
    };

    void SetUp() override
    {
        EdocFixture::SetUp();
        // Species 1 has type CA, the trade bills, and species 2 type BO, the slips; notaEspecie()
        // picks between them by id.
        host("INSERT INTO NOVRA_FIN.ESPECIE_COBRANCA (ID_ESPECIE_COBRANCA, DESCRICAO, TIPO) VALUES (1, 'Carteira', 'CA')");
        host("INSERT INTO NOVRA_FIN.ESPECIE_COBRANCA (ID_ESPECIE_COBRANCA, DESCRICAO, TIPO) VALUES (2, 'Boleto', 'BO')");
    }

    void remessa(const QString &tipo)
    {
        // Account 7 becomes the default of company 1. Both rows have fixed ids, so a test that
        // wants a second type has to delete them first.
        host("INSERT INTO NOVRA_FIN.CONTA_CORRENTE (SEQUENCIAL_CONTA_CORRENTE, TIPO_REMESSA) VALUES (7, '" + tipo + "')");
        host("INSERT INTO NOVRA_FIN.PARAMETROS (CODIGO_EMPRESA, SEQ_CONTA_CORRENTE_DEFAULT) VALUES (1, 7)");
    }

    // An open collection title of the note on account 7: its account's type decides the route.
    void tituloCobranca(int nota)
    {
        // The customer and the species of type CO are created when absent, so the helper can be
        // called for several notes.
        if (hostScalar("SELECT COUNT(*) FROM NOVRA_FIN.CLIENTE WHERE CODIGO_CLIENTE = 10").toInt() == 0)
            host("INSERT INTO NOVRA_FIN.CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL) VALUES (10, 'Mercado Central Ltda')");
        if (hostScalar("SELECT COUNT(*) FROM NOVRA_FIN.ESPECIE_COBRANCA WHERE ID_ESPECIE_COBRANCA = 3").toInt() == 0)
            host("INSERT INTO NOVRA_FIN.ESPECIE_COBRANCA (ID_ESPECIE_COBRANCA, DESCRICAO, TIPO) VALUES (3, 'Cobrança', 'CO')");
        // The id is the note times 10 plus 1, while titulo() uses the note times 10. Note 1 can
        // thus have titles 11 and 10 side by side.
        host(QStringLiteral("INSERT INTO NOVRA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, CODIGO_CLIENTE, ID_ESPECIE_COBRANCA, "
                            "SEQUENCIAL_CONTA_CORRENTE, VALOR) VALUES (%1, 1, 10, 3, 7, 50)")
                 .arg(nota * 10 + 1));
        host(QStringLiteral("INSERT INTO NOVRA_FIN.RELACIONAMENTO_TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, SEQUENCIAL_NOTA_SAIDA) VALUES (%1, %2)")
                 .arg(nota * 10 + 1)
                 .arg(nota));
    }

    // An authorised note whose trade bills (species 1) or slips (species 2) it has.
    void notaEspecie(int id, int numero, int especie)
    {
        nota(id, numero, "A");
        // The species is set on the outgoing note after nota() has created it as authorised; the
        // two share the same id.
        host(QStringLiteral("UPDATE NOVRA_MAT.NOTA_SAIDA SET ID_ESPECIE_COBRANCA = %1 WHERE SEQUENCIAL_NOTA_SAIDA = %2").arg(especie).arg(id));
    }

    // A title of the note, settled or open.
    void titulo(int nota, bool baixado)
    {
        // The settlement date goes in as SQL text, SYSDATE for a settled title and NULL for an
        // open one, so it must stay unquoted.
        host(QStringLiteral("INSERT INTO NOVRA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, VALOR, DATA_BAIXA, SUPPLIER_CODIGO_AUTORIZACAO) "
                            "VALUES (%1, 50, %2, 'AUT')")
                 .arg(nota * 10)
                 .arg(baixado ? QStringLiteral("SYSDATE") : QStringLiteral("NULL")));
        host(QStringLiteral("INSERT INTO NOVRA_FIN.RELACIONAMENTO_TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, SEQUENCIAL_NOTA_SAIDA) VALUES (%1, %2)")
                 .arg(nota * 10)
                 .arg(nota));
    }

    // Opens the workspace and ticks what is listed at that moment; rows a test needs ticked must
    // exist before the call.
    TF_eDoc *todas()
    {
        TF_eDoc *f = pronto();
        f->b_SelecionarTodosClick(nullptr);
        return f;
    }

    void configura(const QString &nome) { host("UPDATE NOVRA.CONFIG_NOVRA SET IMPRIME_DUPLICATA = '" + nome + "'"); }
};

// Each pass runs one remittance type on fresh rows. A layout is configured and its hook set, so
// the test shows that the registration route comes before the trade bill and not that there was
// nothing to print.
TEST_F(Documentos, RegistrationRemittanceOnlyHandsTheSlipsOver)
{
    for (const char *tipo : {"PM", "PA"}) {
        host("DELETE FROM NOVRA_FIN.PARAMETROS");
        host("DELETE FROM NOVRA_FIN.CONTA_CORRENTE");
        remessa(QString::fromLatin1(tipo));
        // The note is of the trade bill species, yet the open title on account 7 sends it to
        // registration.
        notaEspecie(1, 604, 1);
        tituloCobranca(1);
        TF_eDoc *f = todas();
        Registro registro;
        f->registroBoletos = &registro;
        bool layout = false;
        f->impressaoDuplicata = [&layout](const QString &, TF_eDoc *) { return layout = true; };
        configura("EX_IMPRESSAO_DUPLICATA_HONDARVO");
        f->btnDocumentosClick(nullptr);
        EXPECT_EQ(registro.chamadas, 1) << tipo;
        EXPECT_FALSE(layout);
        EXPECT_TRUE(modal->shown.isEmpty());
        // `registro` dies with this pass, so the pointer is dropped before the workspace is
        // deleted.
        f->registroBoletos = nullptr;
        delete F_eDoc;
        // The global is reset by hand after the delete, so the next pass does not meet a dangling
        // workspace.
        F_eDoc = nullptr;
        host("DELETE FROM NOVRA_FIN.RELACIONAMENTO_TITULO_RECEBER");
        host("DELETE FROM NOVRA_FIN.TITULO_RECEBER");
        host("DELETE FROM NOVRA_MAT.NOTA_SAIDA");
        host("DELETE FROM NOVRA_NFE.NOTA_FISCAL");
        // Keys left from this pass would otherwise count among those of the next.
        host("DELETE FROM NOVRA.CLAUSULA_IN");
    }
}

// Type XX matches neither registration nor printing: no layout, no message, and the button is
// enabled again afterwards.
TEST_F(Documentos, AnotherRemittanceTypeDoesNothing)
{
    remessa("XX");
    notaEspecie(1, 604, 1);
    tituloCobranca(1);
    configura("EX_IMPRESSAO_DUPLICATA_HONDARVO");
    TF_eDoc *f = todas();
    bool layout = false;
    f->impressaoDuplicata = [&layout](const QString &, TF_eDoc *) { return layout = true; };
    f->btnDocumentosClick(nullptr);
    EXPECT_FALSE(layout);
    EXPECT_TRUE(dialogs->shown.empty());
    EXPECT_TRUE(f->btnDocumentos->isEnabled());
}

TEST_F(Documentos, TradeBillsAndSlipsOneNoteEachAndTheLayoutRunsByName)
{
    notaEspecie(1, 604, 1);
    notaEspecie(2, 605, 2);
    // The title has to be open; if all of the note's titles were settled, the run would warn
    // instead of making the slip.
    titulo(2, false);
    // The configured name carries EDOC_ and capitals. The hook is expected to get it without that
    // part and in lower case, as ex_impressao_duplicata_hondarvo.
    configura("EX_EDOC_IMPRESSAO_DUPLICATA_HONDARVO");
    TF_eDoc *f = todas();
    QString nome;
    int chave8 = -1, chave9 = -1;
    // The two notes are split by species, so keys 8 and 9 must hold one each while the layout
    // runs. The -1 they start from would show a hook that was not called.
    f->impressaoDuplicata = [&](const QString &n, TF_eDoc *w) {
        nome = n;
        chave8 = clausula(8);
        chave9 = clausula(9);
        EXPECT_TRUE(w->sql_impressao_duplicata.contains("E.TIPO = 'CA'"));
        return true;
    };
    int boletos = 0;
    f->geracaoBoletos = [&boletos](TF_eDocImpressaoBoleto &, int operacao) {
        // After billing the slips are opened for viewing, not sent to the printer.
        EXPECT_EQ(operacao, int(opVisualizar));
        ++boletos;
        return true;
    };
    f->btnDocumentosClick(nullptr);
    EXPECT_EQ(nome, "ex_impressao_duplicata_hondarvo");
    EXPECT_EQ(chave8, 1);
    EXPECT_EQ(chave9, 1);
    EXPECT_EQ(boletos, 1) << textos().join(" / ").toStdString();
    // Keys 7 to 9 are cleared at the end, the slip form released.
    EXPECT_EQ(clausula(7) + clausula(8) + clausula(9), 0);
    // The form is passed to the hook by reference and released by the run, so a test must not keep
    // a pointer to it.
    EXPECT_EQ(F_eDocImpressaoBoleto, nullptr);
}

TEST_F(Documentos, BlankLayoutSkipsQuietlyAnUnacceptedOneWarnsAndStops)
{
    notaEspecie(1, 604, 1);
    TF_eDoc *f = todas();
    bool layout = false;
    f->impressaoDuplicata = [&layout](const QString &, TF_eDoc *) { return layout = true; };
    // No layout name is configured yet, so the hook stays unused and no message appears.
    f->btnDocumentosClick(nullptr);
    EXPECT_FALSE(layout);
    EXPECT_TRUE(dialogs->shown.empty()) << textos().join(" / ").toStdString();

    // The name is given in lower case, while the message shows it in capitals.
    configura("ex_impressao_duplicata_quorvela");
    f->btnDocumentosClick(nullptr);
    EXPECT_FALSE(layout);
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Layout de Duplicata (EX_IMPRESSAO_DUPLICATA_QUORVELA) não homologado para o eDoc! Verifique os "
                                                  "parametros de configuração do sistema."));
    // The keys are cleared on this early stop too, so the next click does not start with old
    // notes.
    EXPECT_EQ(clausula(7) + clausula(8) + clausula(9), 0);

    // An accepted name no layout can run.
    f->impressaoDuplicata = nullptr;
    // The name is accepted, but without a hook nothing can run it, which has its own message.
    configura("EX_IMPRESSAO_DUPLICATA_HONDARVO");
    f->btnDocumentosClick(nullptr);
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Não foi possível executar a impressão da(s) duplicata(s)!"));
}

TEST_F(Documentos, SlipsWhoseTitlesAreAllSettledWarn)
{
    notaEspecie(1, 604, 2);
    // The note's single title is settled, so no open one is left to print a slip for.
    titulo(1, true);
    TF_eDoc *f = todas();
    int boletos = 0;
    f->geracaoBoletos = [&boletos](TF_eDocImpressaoBoleto &, int) { return ++boletos > 0; };
    f->btnDocumentosClick(nullptr);
    // The run must stop before the slip hook, not merely add a warning to it.
    EXPECT_EQ(boletos, 0);
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Os Títulos a Receber estão baixados! Para reimprimir os boletos precisa ser feito direto no "
                                                  "programa de Títulos a Receber."));
}

TEST_F(Documentos, TheCTeTabShowsTheTemplatesAndNeverTouchesTheNoteKeys)
{
    host("INSERT INTO NOVRA_FIS.CTE (ID_CTE, NUMERO_CTE, SERIE, SITUACAO, FORMA_EMISSAO, CODIGO_EMPRESA, FECHADO) VALUES (1, 321, 1, 'A', 1, 1, 1)");
    host("INSERT INTO NOVRA.CLAUSULA_IN (CHAVE, NUMERO) VALUES (15, 1)");
    // A row in one of the note keys with a number no note here has; it must outlive the CT-e run.
    host("INSERT INTO NOVRA.CLAUSULA_IN (CHAVE, NUMERO) VALUES (8, 99)");
    TF_eDoc *f = workspace();
    // The other tabs are hidden so that the CT-e tab is the one in view when the button is
    // pressed.
    for (TTabSheet *t : {f->TabSheetNFe, f->TabSheetNFSe, f->TabSheetOrdemCompra, f->TabSheetViagem, f->TabSheetMDFe, f->TabSheetRomaneio})
        t->SetTabVisible(false);
    f->PageControl1->SetActivePage(f->TabSheetCTe);
    f->Q_Cte->Open();
    f->Q_Cte->Edit();
    // The tick is written to the dataset and posted before the click, as the run collects the
    // ticked rows.
    f->Q_Cte->FieldByName("SEL")->SetAsInteger(1);
    f->Q_Cte->Post();
    int chave16 = -1;
    // Key 16 is counted inside the hook, where the one ticked CT-e must already be in it.
    f->impressaoDocumentosCTe = [&](TF_eDoc *) { chave16 = clausula(16); };
    f->btnDocumentosClick(nullptr);
    EXPECT_EQ(chave16, 1);
    EXPECT_EQ(clausula(8), 1);  // left as it was
}

TEST_F(Documentos, StandardTradeBillIsPreviewed)
{
    notaEspecie(1, 604, 1);
    titulo(1, false);
    // With no WHERE the update reaches every title, which is the single one here, and fills the
    // columns titulo() leaves empty.
    host("UPDATE NOVRA_FIN.TITULO_RECEBER SET ID_ESPECIE_COBRANCA = 1, NUMERO_TITULO = '604-1', DATA_VENCIMENTO = SYSDATE + 30, CODIGO_EMPRESA = 1");
    host("INSERT INTO NOVRA_FIN.CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL) VALUES (10, 'Cliente Dez')");
    host("UPDATE NOVRA_MAT.NOTA_SAIDA SET CODIGO_CLIENTE = 10");
    // PADRAO is the built-in layout: it needs no hook and opens the preview form.
    configura("PADRAO");
    TF_eDoc *f = todas();
    QString relatorio;
    modal->expect([&relatorio](TForm *form) {
        // The class name is copied while the form is open; the form itself is not used after the
        // handler returns.
        relatorio = form->metaObject()->className();
        return mrCancel;
    });
    f->btnDocumentosClick(nullptr);
    EXPECT_EQ(relatorio, "TF_Preview") << textos().join(" / ").toStdString();
}

TEST_F(Documentos, CertificateFormOncePerNote)
{
    notaEspecie(1, 604, 1);
    notaEspecie(2, 605, 1);
    notaEspecie(3, 606, 1);
    TF_eDoc *f = todas();
    QStringList notas;
    // The hook reads the current row of the selected notes, so the list proves that the run moves
    // to each note before calling it, in number order.
    f->certificadoNota = [&notas](TF_eDoc *w) { notas << w->Q_NFeSelecionada->FieldByName("NUMERO_DOCUMENTO")->AsString(); };
    f->BtnCertificadosClick(nullptr);
    EXPECT_EQ(notas, (QStringList{"604", "605", "606"}));
}

}  // namespace

namespace {

// Without a hook the parameter form opens modally once per note, on the note as the current row.
TEST_F(Documentos, CertificateParameterFormOpensOnEachNote)
{
    notaEspecie(1, 604, 1);
    notaEspecie(2, 605, 1);
    TF_eDoc *f = todas();
    QStringList notas;
    // One handler is queued per note, because the forms open one after the other within a single
    // click.
    for (int i = 0; i < 2; ++i)
        modal->expect([&notas](TForm *form) {
            auto *c = qobject_cast<TF_Rel_Nota_Avulsa_Certificado_Inspecao *>(form);
            EXPECT_NE(c, nullptr);
            // While the form is open the global points at this very instance; after the click it
            // must be null again.
            EXPECT_EQ(F_Rel_Nota_Avulsa_Certificado_Inspecao, c);
            EXPECT_EQ(form->Caption(), "Parâmetros de Impressão do Certificado / Guia");
            notas << QString::number(c->NumeroNota());
            return mrCancel;
        });
    f->BtnCertificadosClick(nullptr);
    EXPECT_EQ(notas, (QStringList{"604", "605"}));
    // Nothing left in the queue means that both forms did open.
    EXPECT_EQ(modal->pending(), 0);
    EXPECT_EQ(F_Rel_Nota_Avulsa_Certificado_Inspecao, nullptr);
}

}  // namespace
