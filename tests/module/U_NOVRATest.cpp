// Database utility routines against a real database bound through DBSync.
#include "ModuleFixture.h"

#include "db/DatabaseError.h"
#include "module/U_NOVRA.h"

#include <QBuffer>
#include <QCheckBox>
#include <QGroupBox>
#include <QImage>

#include <functional>
#include <utility>

namespace {

// Each test starts from the rows inserted here, calls the routines, and checks what they return or
// what they leave in the tables. The SQL the tests run themselves goes through the host
// connection. The routines share its session until a test binds another handle with DBSync, so one
// transaction can cover both a test's inserts and a routine's writes.
class Routines : public ModuleFixture {
protected:
    void SetUp() override
    {
        ModuleFixture::SetUp();
        host("INSERT INTO NOVRA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, RAMO_ATIVIDADE) VALUES (1, 'Frigorífico Modelo Ltda', 'FRIG')");
        host("INSERT INTO NOVRA_VEN.ENTIDADE (ID_ENTIDADE, NOME, ATIVA) VALUES (10, 'Açougue Central', 1)");
        // One active and one inactive entity: tests that filter on ATIVA or count ENTIDADE rows
        // rely on exactly these two.
        host("INSERT INTO NOVRA_VEN.ENTIDADE (ID_ENTIDADE, NOME, ATIVA) VALUES (11, 'Mercado Inativo', 0)");
        // IMPRIME_NOTA_SAIDA is set to NULL on purpose, so that a present row with an empty
        // setting can be compared with no row.
        host("INSERT INTO NOVRA.CONFIG_NOVRA (ATIVA_LOG_AUDITORIA, IMPRIME_NOTA_SAIDA) VALUES (1, NULL)");
    }
    int count(const QString &sql) { return hostScalar(sql).toInt(); }
};

TEST_F(Routines, LookupsGiveNullWhenNothingMatches)
{
    EXPECT_EQ(BuscaValor("NOVRA_VEN.ENTIDADE", "NOME", "ID_ENTIDADE", "", 10.0).toString(), QStringLiteral("Açougue Central"));
    EXPECT_TRUE(BuscaValor("NOVRA_VEN.ENTIDADE", "NOME", "ID_ENTIDADE", "", 99).isNull());
    // The extra condition is added to the key, not used in place of it: entity 10 exists but has
    // ATIVA = 1, so nothing is found, while 11 meets both.
    EXPECT_TRUE(BuscaValor("NOVRA_VEN.ENTIDADE", "NOME", "ID_ENTIDADE", "ATIVA = 0", 10).isNull());
    EXPECT_EQ(BuscaValor("NOVRA_VEN.ENTIDADE", "NOME", "ID_ENTIDADE", "ATIVA = 0", 11).toString(), QStringLiteral("Mercado Inativo"));

    auto reg = BuscaRegistro("NOVRA_VEN.ENTIDADE", "NOME, ATIVA, CNPJ_CPF", "ID_ENTIDADE", "", 10);
    // A missing row gives an empty pointer, so the test has to stop here before the fields are
    // read through it.
    ASSERT_TRUE(reg);
    EXPECT_EQ(reg->ParamByName("NOME")->AsString(), QStringLiteral("Açougue Central"));
    EXPECT_EQ(reg->ParamByName("ATIVA")->AsString(), QStringLiteral("1"));
    // The insert in SetUp gives no CNPJ_CPF, and the field reads as an empty string.
    EXPECT_EQ(reg->ParamByName("CNPJ_CPF")->AsString(), QString());
    EXPECT_FALSE(BuscaRegistro("NOVRA_VEN.ENTIDADE", "NOME", "ID_ENTIDADE", "", 99));

    // A Null column and a missing row read the same.
    EXPECT_TRUE(ValorConfiguracao("IMPRIME_NOTA_SAIDA").isNull());
    host("DELETE NOVRA.CONFIG_NOVRA");
    EXPECT_TRUE(ValorConfiguracao("IMPRIME_NOTA_SAIDA").isNull());

    // The name is stored in mixed case and comes back in upper case, accented letters included.
    EXPECT_EQ(RazaoSocialEmpresa(1), QStringLiteral("FRIGORÍFICO MODELO LTDA"));
    // No company 0 is inserted; code 0 gets this fixed label.
    EXPECT_EQ(RazaoSocialEmpresa(0), QStringLiteral("<Todas>"));
    EXPECT_EQ(RamoAtividadeEmpresa(1), QStringLiteral("FRIG"));
    EXPECT_EQ(RamoAtividadeEmpresa(2), QString());
    // Zero is the answer both for an inactive entity and for an id with no row, so a caller cannot
    // tell the two apart from it.
    EXPECT_EQ(EntidadeAtiva(11), 0);
    EXPECT_EQ(EntidadeAtiva(12345), 0);
}

TEST_F(Routines, SessionFacts)
{
    EXPECT_EQ(UsuarioBanco(), QStringLiteral("FATURISTA"));
    EXPECT_GT(CodigoUsuarioBanco(), 0);
    EXPECT_EQ(EmpresaAtual().toInt(), 1);
    // secsTo is signed, so the absolute value allows two seconds either way. The test needs the
    // database clock and the local clock to agree that closely.
    EXPECT_LE(std::abs(DataHoraServidor().secsTo(QDateTime::currentDateTime())), 2);
    host("INSERT INTO NOVRA.PARAMETERS VALUES ('planta sul')");
    EXPECT_EQ(NomeInstalacao(), QStringLiteral("PLANTA SUL"));
}

// The user comes from the connection Data_Base has at each call: another handle bound, the
// first one bound again, or Data_Base closed and opened on a login of its own each answer as
// that connection's session.
TEST_F(Routines, SessionUserFollowsTheConnectionBound)
{
    TDatabase owner;
    owner.SetDatabaseName(QStringLiteral("OWNER"));
    owner.Params.Assign(database.loginParams(QStringLiteral("NOVRA"), database.ownerPassword()));
    owner.Open();
    TDatabase *data = DataModule_Library->Database1;
    // The steps run in order and each starts from the binding the one before it left. The first
    // does nothing and checks the starting state.
    const std::pair<std::function<void()>, QString> passos[] = {
        {[] {}, QStringLiteral("FATURISTA")},
        {[&] { DBSync(nullptr, owner.Handle()); }, QStringLiteral("NOVRA")},
        {[&] {
             data->Close();
             // The handle taken over from owner is dropped before the new parameters are set, so
             // that Open makes a login of its own.
             data->SetHandle(nullptr);
             data->Params.Assign(database.connectionParams());
             data->Open();
         },
         QStringLiteral("FATURISTA")},
        {[&] { DBSync(nullptr, owner.Handle()); }, QStringLiteral("NOVRA")},
        {[&] { DBSync(nullptr, database.host().Handle()); }, QStringLiteral("FATURISTA")},
    };
    int passo = 0;
    for (const auto &[faz, usuario] : passos) {
        faz();
        // Twice: the second answer is this connection's again, not the one before it.
        EXPECT_EQ(UsuarioBanco(), usuario) << "step " << passo;
        EXPECT_EQ(UsuarioBanco(), usuario) << "step " << passo;
        ++passo;
    }
}

TEST_F(Routines, SequencesAndTheirMessage)
{
    const double a = ProximoSequencial(" NOVRA.SQ_PREFERENCIA_USUARIO ");
    // Blanks around the name make no difference: both spellings draw from the same sequence, so
    // the second number is one higher.
    EXPECT_EQ(ProximoSequencial("NOVRA.SQ_PREFERENCIA_USUARIO"), a + 1);
    try {
        ProximoSequencial(" NOVRA.SQ_NADA ");
        FAIL();
    } catch (const Exception &e) {
        // The message carries the name without the blanks that were passed in.
        EXPECT_EQ(e.Message(), QStringLiteral("Sequence NOVRA.SQ_NADA não existe!"));
    }
}

TEST_F(Routines, ClausulaInByValueType)
{
    LimpaClausulaIn(0);
    // The value's type picks the column: int and double go to NUMERO, a date-time to DATA and a
    // string to CARACTER.
    InsereClausulaIn(0, 15);
    InsereClausulaIn(0, 2.5);
    InsereClausulaIn(0, QDateTime(QDate(2026, 12, 1), QTime(0, 0)));
    InsereClausulaIn(0, QStringLiteral("PC-10"));
    // A row under another key, there to show at the end that clearing key 0 leaves it in place.
    InsereClausulaIn(1, 99);
    EXPECT_EQ(count("SELECT COUNT(*) FROM NOVRA.CLAUSULA_IN WHERE CHAVE = 0 AND NUMERO IN (15, 2.5)"), 2);
    EXPECT_EQ(count("SELECT COUNT(*) FROM NOVRA.CLAUSULA_IN WHERE CHAVE = 0 AND DATA = TO_DATE('01/12/2026','DD/MM/YYYY')"), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM NOVRA.CLAUSULA_IN WHERE CHAVE = 0 AND CARACTER = 'PC-10'"), 1);
    // A qlonglong is refused although an int is accepted, so a 64-bit id has to be converted
    // before it is passed. An invalid QVariant is refused as well, not stored as a null.
    for (const QVariant &bad : {QVariant(true), QVariant(), QVariant(qlonglong(5)), QVariant(QByteArray("x"))}) {
        try {
            InsereClausulaIn(0, bad);
            ADD_FAILURE() << "accepted " << bad.typeName();
        } catch (const Exception &e) {
            EXPECT_EQ(e.Message(), QStringLiteral("Tipo de dado inválido!"));
        }
    }
    // The four good values are still there and none of the refused ones left a row.
    EXPECT_EQ(count("SELECT COUNT(*) FROM NOVRA.CLAUSULA_IN WHERE CHAVE = 0"), 4);
    LimpaClausulaIn(0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM NOVRA.CLAUSULA_IN"), 1);
}

// A list goes in as batches of its runs of one column, in one transaction of its own unless the
// caller's is open; a bad value anywhere leaves nothing written.
TEST_F(Routines, ClausulaInListInOneGo)
{
    LimpaClausulaIn(0);
    const QDateTime dia(QDate(2026, 12, 1), QTime(0, 0));
    // Ints and doubles share a column, so this makes four runs: 7 and 8.5, the date, the two
    // strings, then 9 by itself. That is six rows: three numbers, one date and two strings.
    InsereClausulaIn(0, QVariantList{7, 8.5, dia, QStringLiteral("PC-10"), QStringLiteral("PC-11"), 9});
    EXPECT_EQ(count("SELECT COUNT(*) FROM NOVRA.CLAUSULA_IN WHERE CHAVE = 0 AND NUMERO IN (7, 8.5, 9) AND DATA IS NULL AND CARACTER IS NULL"), 3);
    EXPECT_EQ(count("SELECT COUNT(*) FROM NOVRA.CLAUSULA_IN WHERE CHAVE = 0 AND DATA = TO_DATE('01/12/2026','DD/MM/YYYY') AND NUMERO IS NULL"), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM NOVRA.CLAUSULA_IN WHERE CHAVE = 0 AND CARACTER IN ('PC-10', 'PC-11') AND NUMERO IS NULL"), 2);
    EXPECT_FALSE(database.host().InTransaction());
    // The bad value comes last, so 1 and 2 have already been passed over when it is met; the count
    // staying at six shows that they were not kept.
    EXPECT_THROW(InsereClausulaIn(0, QVariantList{1, 2, QVariant(true)}), Exception);
    EXPECT_EQ(count("SELECT COUNT(*) FROM NOVRA.CLAUSULA_IN WHERE CHAVE = 0"), 6);
    // Inside the caller's transaction: its rollback takes the keys back.
    database.host().StartTransaction();
    InsereClausulaIn(0, QVariantList{100, 101});
    // The routine leaves a transaction it did not open for the caller to end.
    EXPECT_TRUE(database.host().InTransaction());
    database.host().Rollback();
    EXPECT_EQ(count("SELECT COUNT(*) FROM NOVRA.CLAUSULA_IN WHERE CHAVE = 0"), 6);
    LimpaClausulaIn(0);
}

TEST_F(Routines, AuditLogConditions)
{
    auto logs = [&] { return count("SELECT COUNT(*) FROM NOVRA.LOG_NOVRA"); };
    // The flag is false for both calls below, so neither writes a row, whatever the configuration
    // column holds.
    TelaComAuditoria = false;
    host("UPDATE NOVRA.CONFIG_NOVRA SET ATIVA_LOG_AUDITORIA = 1");
    GravaLogAuditoria("nota 1 alterada", "update", "F_Nota");
    // The rows logged further down are written while this column is 0, so its name must not be
    // read as "1 turns logging on".
    host("UPDATE NOVRA.CONFIG_NOVRA SET ATIVA_LOG_AUDITORIA = 0");
    GravaLogAuditoria("nota 1 alterada", "update", "F_Nota");  // no browse list yet
    EXPECT_EQ(logs(), 0);

    TelaComAuditoria = true;
    database.host().StartTransaction();
    host("INSERT INTO NOVRA_VEN.ENTIDADE (ID_ENTIDADE, NOME) VALUES (50, 'pendente')");
    GravaLogAuditoria("nota 1 alterada", "update", "F_Nota");
    // The log is written inside the caller's transaction and commits nothing of it: a rollback
    // takes back the caller's row and the log row together.
    EXPECT_TRUE(database.host().InTransaction());
    database.host().Rollback();
    EXPECT_EQ(count("SELECT COUNT(*) FROM NOVRA_VEN.ENTIDADE WHERE ID_ENTIDADE = 50"), 0);
    EXPECT_EQ(logs(), 0);
    database.host().StartTransaction();
    host("INSERT INTO NOVRA_VEN.ENTIDADE (ID_ENTIDADE, NOME) VALUES (50, 'pendente')");
    GravaLogAuditoria("nota 1 alterada", "update", "F_Nota");
    database.host().Commit();
    // The entity was inserted without a value for ATIVA and still reads as active.
    EXPECT_EQ(EntidadeAtiva(50), 1);
    // Outside a transaction the row is committed at once.
    GravaLogAuditoria("nota 2 alterada", "update", "F_Nota");
    EXPECT_FALSE(database.host().InTransaction());
    // One row from the committed transaction and one written outside it; the row that was rolled
    // back does not count.
    EXPECT_EQ(logs(), 2);
    // Removes one of the two rows so that a single known one is left for the field checks.
    host("DELETE NOVRA.LOG_NOVRA WHERE OBSERVACAO = 'nota 2 alterada'");
    const db::ExecResult row = host("SELECT USUARIO, FORM, ACTION, OBSERVACAO FROM NOVRA.LOG_NOVRA");
    ASSERT_EQ(row.result.rows.size(), 1u);
    EXPECT_EQ(row.result.rows[0][0].toString(), QStringLiteral("FATURISTA"));
    EXPECT_EQ(row.result.rows[0][1].toString(), QStringLiteral("F_Nota"));
    EXPECT_EQ(row.result.rows[0][2].toString(), QStringLiteral("update"));
    TelaComAuditoria = false;
}

TEST_F(Routines, AuditLogSkipsTheSchemaOwner)
{
    // These are the settings under which FATURISTA is logged, so the user is the only thing that
    // differs between the two calls below.
    host("UPDATE NOVRA.CONFIG_NOVRA SET ATIVA_LOG_AUDITORIA = 0");
    TelaComAuditoria = true;
    TDatabase owner;
    owner.SetDatabaseName(QStringLiteral("OWNER"));
    owner.Params.Assign(database.loginParams(QStringLiteral("NOVRA"), database.ownerPassword()));
    owner.Open();
    DBSync(nullptr, owner.Handle());
    GravaLogAuditoria("nota 1 alterada", "update", "F_Nota");
    EXPECT_EQ(UsuarioBanco(), QStringLiteral("NOVRA"));
    EXPECT_EQ(count("SELECT COUNT(*) FROM NOVRA.LOG_NOVRA"), 0);
    // The host handle is bound again before owner goes out of scope, and the same call now writes
    // its row.
    DBSync(nullptr, database.host().Handle());
    GravaLogAuditoria("nota 1 alterada", "update", "F_Nota");
    EXPECT_EQ(count("SELECT COUNT(*) FROM NOVRA.LOG_NOVRA"), 1);
    TelaComAuditoria = false;
}

TEST_F(Routines, SqlBlocksSwitchOffAndOnAgain)
{
    TQuery q;
    q.SetDatabaseName("Data_Base");
    const QString original = QStringLiteral(
        "select count(*) from NOVRA_VEN.ENTIDADE e\n"
        "where 1 = 1\n"
        "/*CRITERIO-ATIVA(I)*/ and e.ativa = :ativa /*CRITERIO-ATIVA(F)*/\n"
        "/*CRITERIO-ID(I)*/ and e.id_entidade >= :id /*CRITERIO-ID(F)*/ /*CRITERIO-ID(I)*/ and e.id_entidade < :id + 5 /*CRITERIO-ID(F)*/");
    q.SQL.SetText(original);
    // The name id occurs twice in the text but counts as one parameter, next to ativa.
    EXPECT_EQ(q.Params.Count(), 2);

    // Switching off turns the whole block into one SQL comment: the inner comment ends go, (I) and
    // (F) both become (R), and :ativa becomes ::ativa so that it is no longer taken for a
    // parameter. Both CRITERIO-ID blocks on the last line are switched by the one name.
    AtivaBlocosSQL(&q, {"CRITERIO-ATIVA", "CRITERIO-ID"}, false);
    EXPECT_TRUE(q.SQL.Text().contains("/*CRITERIO-ATIVA(R) and e.ativa = ::ativa CRITERIO-ATIVA(R)*/"));
    EXPECT_FALSE(q.SQL.Text().contains("(I)"));
    EXPECT_EQ(q.Params.Count(), 0);
    q.Open();
    // With both conditions commented out, the two entities from SetUp are counted.
    EXPECT_EQ(q.Fields(0)->AsInteger(), 2);

    AtivaBlocosSQL(&q, {"CRITERIO-ATIVA"}, true);
    AtivaBlocosSQL(&q, {"CRITERIO-ATIVA"}, true);  // already on: unchanged
    // The parameter exists again now that its block is on, and needs a value before Open.
    // CRITERIO-ID is still off, so there is no id to set.
    q.ParamByName("ativa")->SetAsInteger(0);
    q.Open();
    EXPECT_EQ(q.Fields(0)->AsInteger(), 1);

    AtivaBlocosSQL(&q, {"CRITERIO-ID"}, true);
    // Off and on again gives back the exact text, single colons included. The trim removes the
    // line end that the string list adds after its last line.
    EXPECT_EQ(q.SQL.Text().trimmed(), original);
    EXPECT_EQ(AtivaBlocosTexto(original, {"NAO-EXISTE"}, false), original);
}

TEST_F(Routines, TextReplacement)
{
    // Inserted text is not searched again: three letters become six, where rescanning would keep
    // finding new matches.
    EXPECT_EQ(SubstituiTexto("aaa", "a", "aa"), QStringLiteral("aaaaaa"));
    // An empty search text leaves the input as it is.
    EXPECT_EQ(SubstituiTexto("abc", "", "x"), QStringLiteral("abc"));
    EXPECT_EQ(SubstituiTexto("/*FILTRO*/ x /*FILTRO*/", "/*FILTRO*/", "and 1=1"), QStringLiteral("and 1=1 x and 1=1"));
}

TEST_F(Routines, PreferencesRoundTripThroughNestedContainers)
{
    QGroupBox grupo;
    auto *a = new QCheckBox(&grupo);
    a->setObjectName("chkAtivos");
    // The panel puts the second box one level deeper, so both saving and loading have to go down
    // through child widgets that are not check boxes.
    auto *panel = new QWidget(&grupo);
    auto *b = new QCheckBox(panel);
    b->setObjectName("chkPendentes");
    a->setChecked(true);
    b->setChecked(false);
    SalvaPreferenciaUsuario("F_Teste", &grupo);
    // Both boxes are reversed before the second save, so the load below can tell the newer state
    // from the older one.
    a->setChecked(false);
    b->setChecked(true);
    SalvaPreferenciaUsuario("F_Teste", &grupo);  // second save updates the same row
    EXPECT_EQ(count("SELECT COUNT(*) FROM NOVRA.PREFERENCIA_USUARIO WHERE FORM = 'F_Teste'"), 1);

    // Both boxes are set against the saved state, so the values checked after loading can only
    // come from what was stored.
    a->setChecked(true);
    b->setChecked(false);
    CarregaPreferenciaUsuario("F_Teste", &grupo);
    EXPECT_FALSE(a->isChecked());
    EXPECT_TRUE(b->isChecked());

    // A value that does not read as a Boolean leaves its box alone.
    host("UPDATE NOVRA.PREFERENCIA_USUARIO SET PREFERENCIA = :p", {{"p", QByteArray("[chkAtivos]\r\nChecked=talvez\r\n[chkPendentes]\r\nChecked=False\r\n")}});
    // The stored text has a section for each object name. The first box keeps the false it already
    // had, since "talvez" is no Boolean, while the second goes from true to false.
    CarregaPreferenciaUsuario("F_Teste", &grupo);
    EXPECT_FALSE(a->isChecked());
    EXPECT_FALSE(b->isChecked());
    EXPECT_TRUE(QFile::exists(DiretorioTemporario() + "F_Teste.INI"));
}

TEST_F(Routines, OrderCategoryAndCteRightShowTheirMessages)
{
    host("INSERT INTO NOVRA_VEN.CATEGORIA_PEDIDO (SEQUENCIAL_CATEGORIA_PEDIDO, DESCRICAO, ATIVA) VALUES (1, 'Venda', 1)");
    host("INSERT INTO NOVRA_VEN.CATEGORIA_PEDIDO (SEQUENCIAL_CATEGORIA_PEDIDO, DESCRICAO, ATIVA) VALUES (2, 'Antiga', 0)");
    // Category 0 has no row yet passes without a message, unlike category 3 below, which also has
    // no row and is refused.
    EXPECT_TRUE(CategoriaPedidoAtiva(0));
    EXPECT_TRUE(CategoriaPedidoAtiva(1));
    EXPECT_TRUE(dialogs->shown.empty());
    EXPECT_FALSE(CategoriaPedidoAtiva(2));
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Atenção! Esta categoria está desativada!"));
    // The mask keeps only the icon bits of the message box flags, so the choice of buttons does
    // not affect the check.
    EXPECT_EQ(dialogs->shown.back().flags & 0xF0, MB_ICONERROR);
    EXPECT_FALSE(CategoriaPedidoAtiva(3));
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Categoria não cadastrada!"));
    EXPECT_EQ(dialogs->shown.back().caption, QStringLiteral("Atenção"));

    // No employee row reads as no right.
    EXPECT_THROW(VerificaPermissaoCTe(), EAbort);
    EXPECT_TRUE(dialogs->lastText().startsWith("O seu Usuário não tem Permissão para Manifestar um CTe"));
    host("INSERT INTO NOVRA_RH.FUNCIONARIO (ID_FUNCIONARIO, NOME, USERNAME, CTE_PERMITIR_FATURAR) VALUES (1, 'Ana', 'FATURISTA', NULL)");
    // The row is matched to the session user by USERNAME. A NULL right still lets the user
    // through; the 0 set below refuses.
    EXPECT_NO_THROW(VerificaPermissaoCTe());
    host("UPDATE NOVRA_RH.FUNCIONARIO SET CTE_PERMITIR_FATURAR = 0");
    EXPECT_THROW(VerificaPermissaoCTe(), EAbort);
}

TEST_F(Routines, FiscalAndConfigurationChecks)
{
    // The first twelve digits weighted 5,4,3,2,9,8,7,6,5,4,3,2 sum to 102, which leaves 3 on
    // division by 11, and 11 - 3 gives the first check digit, 8. The second sum, with that 8
    // included, is 120, which leaves 10 and gives 1.
    EXPECT_TRUE(CNPJValido("11.222.333/0001-81"));
    EXPECT_FALSE(CNPJValido("11.222.333/0001-82"));
    EXPECT_FALSE(CNPJValido("99.999.999/9999-99"));
    // Letters count as their character code less 48, so A is 17 and E is 21. The sums are then 459
    // and 424, leaving 8 and 6, which gives the check digits 3 and 5.
    EXPECT_TRUE(CNPJValido("12.ABC.345/01DE-35"));
    EXPECT_FALSE(CNPJValido("12.ABC.345/01DE-53"));

    host("INSERT INTO NOVRA_MAT.NATUREZA_OPERACAO (TIPO_NATUREZA, CODIGO_NATUREZA_OPERACAO, DESCRICAO, OPERACAO_ST_DIEF, OPERACAO_ST_DIEF_SEM) VALUES ('S', 5102, 'Venda', 11, 12)");
    // The last argument picks the column: zero reads OPERACAO_ST_DIEF_SEM, 12, and a value above
    // zero reads OPERACAO_ST_DIEF, 11. The row's type 'S' has to be in the quoted list, or the
    // result is null.
    EXPECT_EQ(BuscaOperacaoSTDief("'S','E'", 5102, 0).toInt(), 12);
    EXPECT_EQ(BuscaOperacaoSTDief("'S','E'", 5102, 3.5).toInt(), 11);
    EXPECT_TRUE(BuscaOperacaoSTDief("'E'", 5102, 1).isNull());

    // Only the text after the first error code and before the next ORA line is kept; a message
    // without such a code comes back whole.
    EXPECT_EQ(MensagemErroPKG("ORA-20001: Romaneio já faturado\nORA-06512: at line 1"), QStringLiteral("Romaneio já faturado"));
    EXPECT_EQ(MensagemErroPKG("erro qualquer"), QStringLiteral("erro qualquer"));

    EXPECT_FALSE(RecursoAPIConfigurado("BrelvanaWebhooks", "Reclassificacao"));
    host("INSERT INTO NOVRA_MAT.INTEGRACAO_API (ID_INTEGRACAO_API, NOME, URL) VALUES (1, 'Integração BrelvanaWebhooks', 'https://hooks.example')");
    host("INSERT INTO NOVRA_MAT.INTEGRACAO_RECURSO (ID_INTEGRACAO_RECURSO, ID_INTEGRACAO_API, NOME_RECURSO) VALUES (1, 1, 'RECLASSIFICACAO')");
    // The API is found by part of its stored name, and case is ignored for both the API and the
    // resource.
    EXPECT_TRUE(RecursoAPIConfigurado("brelvanawebhooks", "Reclassificacao"));
    host("UPDATE NOVRA_MAT.INTEGRACAO_API SET URL = NULL");
    // Both rows still exist, but without a URL the resource does not count as configured.
    EXPECT_FALSE(RecursoAPIConfigurado("BrelvanaWebhooks", "Reclassificacao"));
    EXPECT_TRUE(TemPermissao("print", "F_Qualquer"));
}

TEST_F(Routines, CompanyLogoOnlyWhenItIsABitmap)
{
    // The company row exists but has no logo yet, which gives an empty result.
    EXPECT_FALSE(LogotipoEmpresa());
    QImage img(4, 3, QImage::Format_RGB32);
    img.fill(Qt::red);
    QByteArray bmp;
    QBuffer buf(&bmp);
    // The buffer writes straight into bmp, so the array holds the complete image by the time it is
    // bound as a parameter.
    buf.open(QIODevice::WriteOnly);
    img.save(&buf, "BMP");
    host("UPDATE NOVRA_FIS.EMPRESA SET LOGOTIPO = :l WHERE CODIGO_EMPRESA = 1", {{"l", bmp}});
    auto logo = LogotipoEmpresa();
    ASSERT_TRUE(logo);
    EXPECT_EQ(logo->size(), QSize(4, 3));
    host("UPDATE NOVRA_FIS.EMPRESA SET LOGOTIPO = :l WHERE CODIGO_EMPRESA = 1", {{"l", QByteArray("not an image")}});
    // Stored bytes that do not decode as an image give the same empty result as no logo, not an
    // exception.
    EXPECT_FALSE(LogotipoEmpresa());
}

}  // namespace
