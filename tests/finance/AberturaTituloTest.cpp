// A screen that adds and changes titles through the list without showing it, as the
// incoming-note detail does: a new row filled from the current note, the editor shown modally,
// its save answer and the title's key read back afterwards.
#include "TituloFixture.h"

#include "db/MemoryData.h"

namespace {

// The incoming-note detail as the payables list sees it: its current note, a stored row.
class NotaEntradaTeste : public TF_Nota_Entrada_Detalhe_Novo {
public:
    NotaEntradaTeste()
    {
        // The :S parameter stays unbound until notaAtual sets it, so the query is not opened here.
        nota = NovaQuery(this, QStringLiteral("Q_NotaTeste"),
                         QStringLiteral("SELECT * FROM NOVRA_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = :S"));
        MainTable = nota;
    }
    // Stores v as the note's row and makes it current. The map's keys serve both as column names
    // and as bind names, so CODIGO_EMPRESA yields the column CODIGO_EMPRESA and the placeholder
    // :CODIGO_EMPRESA. SEQUENCIAL_NOTA_ENTRADA has to be among them, because the delete and the
    // reopening use it.
    void notaAtual(const QVariantMap &v)
    {
        TDatabase *db = TDatabase::FindDatabase(QStringLiteral("Data_Base"));
        const QVariant chave = v.value(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"));
        // Clears any row left under the same key, so a test can store note 500 again with other
        // values.
        db->connection().execute(QStringLiteral("DELETE FROM NOVRA_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = :S"),
                                 {db::Param{QStringLiteral("S"), chave}});
        QStringList colunas, valores;
        db::ParamList p;
        // Both lists and the parameters grow in the same pass, which keeps each column lined up
        // with its placeholder.
        for (auto it = v.begin(); it != v.end(); ++it) {
            colunas << it.key();
            valores << QLatin1Char(':') + it.key();
            p.push_back(db::Param{it.key(), it.value()});
        }
        db->connection().execute(QStringLiteral("INSERT INTO NOVRA_MAT.NOTA_ENTRADA (%1) VALUES (%2)").arg(colunas.join(QLatin1Char(',')), valores.join(QLatin1Char(','))), p);
        // Closed before the key is set, so that Open runs the query again and picks up the row
        // just inserted.
        nota->Close();
        nota->ParamByName(QStringLiteral("S"))->SetValue(chave);
        nota->Open();
    }

    // Opens the list for a key (0 for a new title) as the detail does, puts the row in insert or
    // edit and shows the editor; gives the editor's save answer and the title's key.
    std::pair<bool, int> abreTitulo(const QString &modo, int chave)
    {
        // Set before the list exists, so the mode is already in place for whatever the list and
        // the editor do from here on.
        flag = modo;
        auto *lista = CreateForm<TF_Titulo_Pagar>(this);
        lista->Q_Empresa->Close();
        lista->Q_Empresa->Open();
        TQuery *q = lista->Q_TituloPagar;
        q->Close();
        q->ParamByName("CHAVE")->SetAsFloat(chave);
        q->ParamByName("EMPRESA")->SetAsFloat(0);
        q->ParamByName("USUARIO")->SetAsString(UsuarioBanco());
        q->ParamByName("ABERTO")->SetAsString("S");
        q->ParamByName("LIQUIDADO")->SetAsString("N");
        q->ParamByName("VENCIDO")->SetAsString("N");
        q->Open();
        F_Titulo_Pagar_Detalhe->AtivaOuDesativa = true;
        if (chave == 0) {
            // Set ahead of Insert, so that anything running during the insert already sees it.
            lista->titulo = true;
            q->Insert();
        } else {
            // The editor is never shown on this path. The first value is false here too, as after
            // a save, so a caller must look at the key, 0, to tell the two apart.
            if (q->IsEmpty()) {
                delete lista;
                return {false, 0};  // no right to that title
            }
            q->Edit();
        }
        F_Titulo_Pagar_Detalhe->ShowModal();
        // The first value is true when the editor did not save. Both are copied out before the
        // list, whose query holds the key, is deleted.
        const std::pair<bool, int> lido{F_Titulo_Pagar_Detalhe->nao_gravou, q->FieldByName("SEQUENCIAL_TITULO_PAGAR")->AsInteger()};
        delete lista;
        return lido;
    }

    TQuery *nota;
};

struct Abertura : TituloFixture {
    void SetUp() override
    {
        TituloFixture::SetUp();
        // Category 1 carries species 3, while category 2 has none and leaves company 2's default,
        // species 2, to apply. The two cases of the first test rely on this difference.
        host("INSERT INTO NOVRA_MAT.CATEGORIA_NOTA_ENTRADA (SEQUENCIAL_CATEGORIA_ENTRADA, DESCRICAO, SEQUENCIAL_ESPECIE_TITULO) VALUES (1, 'Compra', 3)");
        host("INSERT INTO NOVRA_MAT.CATEGORIA_NOTA_ENTRADA (SEQUENCIAL_CATEGORIA_ENTRADA, DESCRICAO) VALUES (2, 'Serviço')");
        host("INSERT INTO NOVRA_MAT.PARAMETRO_MATERIAIS (CODIGO_EMPRESA, SEQUENCIAL_ESPECIE_DEFAULT) VALUES (2, 2)");
        detalhe = std::make_unique<NotaEntradaTeste>();
        // The global only borrows the form; detalhe owns it.
        F_Nota_Entrada_Detalhe_Novo = detalhe.get();
    }
    void TearDown() override
    {
        // Cleared before the form is destroyed, so the global never points to a deleted object.
        F_Nota_Entrada_Detalhe_Novo = nullptr;
        detalhe.reset();
        TituloFixture::TearDown();
    }
    std::unique_ptr<NotaEntradaTeste> detalhe;
};

TEST_F(Abertura, ANewTitleIsFilledFromTheNoteSavedAndItsKeyReadBack)
{
    // especie is the code expected in the editor: NF through the category's own species, TIT
    // through the company's default.
    struct Caso {
        const char *modo;
        int categoria, empresa;
        const char *especie;
    } casos[] = {{"Adiciona", 1, 1, "NF"}, {"AdicionaImpostoRetido", 2, 2, "TIT"}};
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.modo);
        detalhe->notaAtual({{"SEQUENCIAL_NOTA_ENTRADA", 500}, {"CODIGO_EMPRESA", c.empresa}, {"CODIGO_FORNECEDOR", 11}, {"VALOR_TOTAL", 1234.5},
                            {"NOTA_ENTRADA", 4321}, {"SEQUENCIAL_CATEGORIA_ENTRADA", c.categoria}});
        // Queued before abreTitulo, since the lambda runs in place of the modal editor, while the
        // new row is still unsaved.
        modal->expect([&](TForm *f) {
            auto *editor = static_cast<TF_Titulo_Pagar_Detalhe *>(f);
            TDataSet *ds = editor->MainTable;
            EXPECT_EQ(ds->State(), TDataSetState::dsInsert);
            EXPECT_EQ(ds->FieldByName("ORIGEM")->AsString(), QStringLiteral("M"));
            EXPECT_EQ(ds->FieldByName("CODIGO_EMPRESA")->AsInteger(), c.empresa);
            EXPECT_EQ(ds->FieldByName("CODIGO_FORNECEDOR")->AsInteger(), 11);
            EXPECT_EQ(ds->FieldByName("RAZAO_SOCIAL_FORNECEDOR")->AsString(), QStringLiteral("Beta Insumos"));
            EXPECT_EQ(ds->FieldByName("VALOR")->AsFloat(), 1234.5);
            EXPECT_EQ(ds->FieldByName("NUMERO_TITULO")->AsString(), QStringLiteral("4321"));
            EXPECT_EQ(ds->FieldByName("NUMERO_TITULO_BANCO")->AsString(), QStringLiteral("4321"));
            EXPECT_EQ(ds->FieldByName("CODIGO_ESPECIE")->AsString(), QString::fromLatin1(c.especie));
            EXPECT_EQ(ds->FieldByName("SEQUENCIAL_NOTA_ENTRADA")->AsInteger(), 500);
            EXPECT_EQ(editor->RG_Origem->ItemIndex(), editor->IndiceOrigem("M"));
            // The due date is set by hand before saving; the checks above cover what the note
            // supplied.
            ds->FieldByName("DATA_VENCIMENTO")->SetAsDateTime(QDateTime(hoje.addDays(20), QTime(0, 0)));
            editor->B_Grava->Click();
            return mrOk;
        });
        const auto [naoGravou, chave] = detalhe->abreTitulo(QString::fromLatin1(c.modo), 0);
        // Nothing pending proves the editor was shown; otherwise the checks inside the lambda
        // would have been skipped unnoticed.
        EXPECT_EQ(modal->pending(), 0);
        EXPECT_FALSE(naoGravou);
        // Stops the test here, because the stored values below are looked up by this key.
        ASSERT_GT(chave, 0);
        EXPECT_EQ(armazenado(chave, "SEQUENCIAL_NOTA_ENTRADA").toInt(), 500);
        EXPECT_EQ(armazenado(chave, "ORIGEM").toString(), QStringLiteral("M"));
        EXPECT_EQ(armazenado(chave, "VALOR").toDouble(), 1234.5);
        EXPECT_EQ(armazenado(chave, "CODIGO_EMPRESA").toInt(), c.empresa);
    }
}

TEST_F(Abertura, AChangeAnsweredNoIsNotSavedAndSaysSo)
{
    titulo(1, {{"ORIGEM", "M"}, {"SEQUENCIAL_NOTA_ENTRADA", 500}});
    detalhe->notaAtual({{"SEQUENCIAL_NOTA_ENTRADA", 500}, {"CODIGO_EMPRESA", 1}, {"CODIGO_FORNECEDOR", 10}});
    modal->expect([&](TForm *f) {
        auto *editor = static_cast<TF_Titulo_Pagar_Detalhe *>(f);
        EXPECT_EQ(editor->MainTable->State(), TDataSetState::dsEdit);
        editor->MainTable->FieldByName("VALOR")->SetAsFloat(777);
        // The answer must be queued before the click, which is what raises the question.
        dialogs->expect(IDNO);  // "Dados alterados. Deseja gravar o registro?"
        editor->B_Sair->Click();
        return mrCancel;
    });
    const auto [naoGravou, chave] = detalhe->abreTitulo(QStringLiteral("Modifica"), 1);
    EXPECT_TRUE(naoGravou);
    EXPECT_EQ(chave, 1);
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Dados alterados. Deseja gravar o registro?"));
    // Still the value the title had before the edit to 777.
    EXPECT_EQ(armazenado(1, "VALOR").toDouble(), 100.0);

    // The same title again, this time saved, so the answer turns to false and 888 is stored.
    modal->expect([&](TForm *f) {
        auto *editor = static_cast<TF_Titulo_Pagar_Detalhe *>(f);
        editor->MainTable->FieldByName("VALOR")->SetAsFloat(888);
        editor->B_Grava->Click();
        return mrOk;
    });
    EXPECT_EQ(detalhe->abreTitulo(QStringLiteral("Modifica"), 1), std::make_pair(false, 1));
    EXPECT_EQ(armazenado(1, "VALOR").toDouble(), 888.0);

    // A title the user may not see is not returned by its key.
    host("UPDATE NOVRA_RH.FUNCIONARIO SET VISUALIZAR_TITULO_PAGAR = 0");
    titulo(2, {{"USUARIO_CRIACAO", "OUTRO"}});
    // No editor is queued for this call: the query comes back empty and abreTitulo returns before
    // ShowModal.
    EXPECT_EQ(detalhe->abreTitulo(QStringLiteral("Modifica"), 2), std::make_pair(false, 0));
    EXPECT_EQ(modal->pending(), 0);
}

}  // namespace
