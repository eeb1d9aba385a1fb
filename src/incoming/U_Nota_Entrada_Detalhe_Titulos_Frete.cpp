// The automatic freight instalments of a carrier's invoice: one title per instalment rule of the
// carrier, generated in one transaction, and all of the invoice's titles removed at once.
#include "db/Database.h"
#include "framework/UnidadeTrabalho.h"
#include "incoming/CamposNota.h"
#include "incoming/ImportacaoXmlComum.h"
#include "incoming/U_Nota_Entrada_Detalhe_Novo.h"
#include "module/Rotinas.h"
#include "module/U_NOVRA.h"
#include "vcl/Dialogs.h"
#include "vcl/Forms.h"

using nota_entrada::campo;

// Works in a fixed order: it checks that the user may use the title kind, splits the remaining
// amount into instalments, writes them in one unit of work and reloads the title list. Nothing has
// been written when the check refuses.
void TF_Nota_Entrada_Detalhe_Novo::geraTitulosFrete(double restante, double retido, const QVariant &fornecedor, const QVariant &localCobranca)
{
    TDataSet *n = MainTable;
    const QVariant nota = campo(n, "SEQUENCIAL_NOTA_ENTRADA")->Value();
    const QVariant empresa = campo(n, "CODIGO_EMPRESA")->Value();
    {
        // A row comes back only if the title kind of the note's category is among those listed for
        // the database user. Both names are trimmed and put in upper case, so " ana " matches
        // "ANA". A note without a category finds no row and is refused, since nothing equals Null
        // in SQL.
        auto especie = NovaConsulta(QStringLiteral("SELECT /*PRG #1754*/ 1 FROM NOVRA_MAT.CATEGORIA_NOTA_ENTRADA C\n"
                                                   "  JOIN NOVRA_FIN.ESPECIE_TITULO_USUARIO EU ON EU.ID_ESPECIE_TITULO = C.SEQUENCIAL_ESPECIE_TITULO\n"
                                                   " WHERE C.SEQUENCIAL_CATEGORIA_ENTRADA = :C AND UPPER(TRIM(EU.USUARIO)) = :U"));
        especie->ParamByName(QStringLiteral("C"))->SetValue(campo(n, "SEQUENCIAL_CATEGORIA_ENTRADA")->Value());
        especie->ParamByName(QStringLiteral("U"))->SetAsString(UsuarioBanco().trimmed().toUpper());
        especie->Open();
        if (especie->IsEmpty()) {
            MessageBox(QStringLiteral("Espécie de Título não permitida para o usuário! Por favor, verifique!"), QStringLiteral("Atenção"),
                       MB_OK | MB_ICONWARNING);
            return;
        }
    }
    // Created after the check, so the wait cursor is not shown over its message. It lasts until
    // the method ends.
    TWaitCursor espera;
    // With instalments of 100, 100 and 100 and a withheld amount of 15, the titles become 100, 100
    // and 85. A single instalment is also the last one and bears the whole deduction. An empty
    // list skips the deduction, and no title is inserted.
    std::vector<importacao_xml::ParcelaFrete> parcelas = importacao_xml::ParcelasFrete(Q_VerificaTransportadora, restante, true);
    // The withheld amount is owed once: the last instalment pays it.
    if (!parcelas.empty())
        parcelas.back().valor -= ArredondaCasas(retido, 2);
    const QDate entrada = campo(n, "DATA_ENTRADA")->IsNull() ? QDate() : campo(n, "DATA_ENTRADA")->AsDateTime().date();
    // The row is built by selecting from the note itself, which supplies CODIGO_INDICE and,
    // through its company's parameters, the title kind. The note must therefore already be stored,
    // or the SELECT gives no row to insert. The statement is prepared once and bound again for
    // each instalment.
    auto insere = NovaConsulta(QStringLiteral(
        "INSERT /*PRG #1754*/ INTO NOVRA_FIN.TITULO_PAGAR (SEQUENCIAL_TITULO_PAGAR, CODIGO_FORNECEDOR, DATA_EMISSAO, DATA_VENCIMENTO_ORIGINAL,\n"
        "  DATA_VENCIMENTO, VALOR, NUMERO_TITULO, CODIGO_EMPRESA, SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA_LOCAL, MULTA, MORA_DIARIA, DESCONTO,\n"
        "  VALOR_PAGO, ABATIMENTO, DESPESAS, DESCONTO_DIARIO, JUROS_MULTA, JUROS_MORA, ORIGEM, NUMERO_TITULO_BANCO, SEQUENCIAL_ESPECIE_TITULO,\n"
        "  CODIGO_INDICE)\n"
        "SELECT :SEQUENCIAL_TITULO_PAGAR, :CODIGO_FORNECEDOR, :DATA_EMISSAO, :DATA_VENCIMENTO_ORIGINAL, :DATA_VENCIMENTO, :VALOR, :NUMERO_TITULO,\n"
        "       :CODIGO_EMPRESA, :SEQUENCIAL_NOTA_ENTRADA, :CODIGO_EMPRESA_LOCAL, 0, 0, 0, 0, 0, 0, 0, 0, 0, 'M', '.',\n"
        "       (SELECT PM.SEQUENCIAL_ESPECIE_DEFAULT FROM NOVRA_MAT.PARAMETRO_MATERIAIS PM WHERE PM.CODIGO_EMPRESA = N.CODIGO_EMPRESA), N.CODIGO_INDICE\n"
        "  FROM NOVRA_MAT.NOTA_ENTRADA N WHERE N.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA"));
    // Opened before the first insert and confirmed after the last instalment, so titles, cost
    // lines and approvals are confirmed together.
    UnidadeTrabalho unidade(Q_Titulo_Pagar->database(), QStringLiteral("NOVRA_TITULOS_FRETE"));
    for (const importacao_xml::ParcelaFrete &p : parcelas) {
        // The key is drawn before the insert because three statements need it: the insert, the
        // cost procedure and the approval.
        const double chave = ProximoSequencial(QStringLiteral("NOVRA_FIN.SQ_TITULO_PAGAR"));
        // The days count from the entry date, not from the previous instalment: an entry on 10
        // March with 30 days falls due on 9 April.
        const QDateTime vencimento(entrada.addDays(p.dias), QTime(0, 0));
        // The original and the current due date start out equal. The names must match the
        // parameters of the insert above. SEQUENCIAL_NOTA_ENTRADA occurs twice there but is bound
        // once.
        const std::pair<const char *, QVariant> valores[] = {
            {"SEQUENCIAL_TITULO_PAGAR", chave},
            {"CODIGO_FORNECEDOR", fornecedor},
            {"DATA_EMISSAO", QDateTime(entrada, QTime(0, 0))},
            {"DATA_VENCIMENTO_ORIGINAL", vencimento},
            {"DATA_VENCIMENTO", vencimento},
            {"VALOR", p.valor},
            {"NUMERO_TITULO", numeroTituloNota()},
            {"CODIGO_EMPRESA", empresa},
            {"SEQUENCIAL_NOTA_ENTRADA", nota},
            {"CODIGO_EMPRESA_LOCAL", localCobranca},
        };
        for (const auto &v : valores)
            insere->ParamByName(QString::fromLatin1(v.first))->SetValue(v.second);
        insere->ExecSQL();
        // Runs after the insert, as it receives the key of the title that must exist by then.
        auto custo = NovaConsulta(QStringLiteral("BEGIN NOVRA_MAT.PKG_NOTA_ENTRADA_CUSTO.GERA_CUSTO_TITULO_PAGAR(:SEQUENCIAL_NOTA_ENTRADA,:SEQUENCIAL_TITULO_PAGAR); END;"));
        custo->ParamByName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"))->SetValue(nota);
        custo->ParamByName(QStringLiteral("SEQUENCIAL_TITULO_PAGAR"))->SetAsFloat(chave);
        custo->ExecSQL();
        // The first instalment of a schedule of several is approved at once under criterion "S".
        if (p.aprovado == 1) {
            // The mode is switched on just before the approval and off just after it, so the
            // insert and the cost procedure of the next instalment run outside it.
            NovaConsulta(QStringLiteral("BEGIN NOVRA.PKG_RPL.ENABLE_REPLICATION_MODE; END;"))->ExecSQL();
            auto aprova = NovaConsulta(QStringLiteral("UPDATE NOVRA_FIN.TITULO_PAGAR SET SITUACAO_APROVACAO = 'A' "
                                                      "WHERE SEQUENCIAL_TITULO_PAGAR = :SEQUENCIAL_TITULO_PAGAR AND SITUACAO_APROVACAO <> 'A'"));
            aprova->ParamByName(QStringLiteral("SEQUENCIAL_TITULO_PAGAR"))->SetAsFloat(chave);
            aprova->ExecSQL();
            NovaConsulta(QStringLiteral("BEGIN NOVRA.PKG_RPL.DISABLE_REPLICATION_MODE; END;"))->ExecSQL();
        }
    }
    unidade.confirma();
    // The list is reloaded only after the confirmation, and the cursor is then put on its last
    // row.
    reabreNaNota(Q_Titulo_Pagar);
    Q_Titulo_Pagar->Last();
}

void TF_Nota_Entrada_Detalhe_Novo::excluiTitulosFrete()
{
    // Advances and contract titles are detached, the invoice's own titles deleted: one block.
    auto q = NovaConsulta(QStringLiteral("BEGIN NOVRA_MAT.PKG_NOTA_ENTRADA_TITULO.EXCLUI_TITULOS_NOTA(:SEQUENCIAL_NOTA_ENTRADA); END;"));
    // The note's number is the only input; which titles are detached and which deleted is decided
    // in the database.
    q->ParamByName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"))->SetValue(campo(MainTable, "SEQUENCIAL_NOTA_ENTRADA")->Value());
    {
        // The inner block ends the unit of work before the list is reloaded, so the reload is not
        // part of it.
        UnidadeTrabalho unidade(Q_Titulo_Pagar->database(), QStringLiteral("NOVRA_EXCLUI_TITULOS_FRETE"));
        q->ExecSQL();
        unidade.confirma();
    }
    reabreNaNota(Q_Titulo_Pagar);
}
