// Exit rules of the identity fields of the payable title editor: the number, the species and the
// supplier.
#include "finance/U_Titulo_Pagar_Detalhe.h"

#include "db/DataSet.h"
#include "db/DatabaseError.h"
#include "module/U_NOVRA.h"
#include "vcl/Dialogs.h"

namespace {

bool editando(TDataSet *ds)
{
    return ds && ds->Active() && (ds->State() == TDataSetState::dsInsert || ds->State() == TDataSetState::dsEdit);
}

}  // namespace

QString TF_Titulo_Pagar_Detalhe::LimpaNumero(const QString &texto)
{
    // Characters the banks' files do not take; ç, Ç and Ñ are kept.
    static const std::pair<const char *, char> trocas[] = {
        {"$@^`~ª´º", '.'}, {"ÀÁÂÃÄ", 'A'}, {"ÈÉÊË", 'E'}, {"ÌÍÎÏ", 'I'}, {"ÒÓÔÕÖ", 'O'}, {"ÙÚÛÜ", 'U'},
        {"àáâãä", 'a'},   {"èéêë", 'e'},  {"ìíîï", 'i'}, {"òóôõö", 'o'}, {"ùúûü", 'u'},
    };
    QString limpo = texto;
    for (QChar &c : limpo)
        for (const auto &[de, para] : trocas)
            if (QString::fromUtf8(de).contains(c)) {
                c = QLatin1Char(para);
                break;
            }
    return limpo;
}

void TF_Titulo_Pagar_Detalhe::NumeroExit()
{
    TDataSet *ds = MainTable;
    if (!editando(ds))
        return;
    TField *f = ds->FieldByName(QStringLiteral("NUMERO_TITULO"));
    const QString limpo = LimpaNumero(f->AsString());
    if (limpo != f->AsString())
        f->SetAsString(limpo);
}

void TF_Titulo_Pagar_Detalhe::EspecieExit()
{
    TDataSet *ds = MainTable;
    if (!editando(ds))
        return;
    TField *codigo = ds->FieldByName(QStringLiteral("CODIGO_ESPECIE"));
    QVariant descricao;
    if (!codigo->AsString().trimmed().isEmpty()) {
        auto q = NovaConsulta(QStringList{
            QStringLiteral("SELECT /*PRG #4044*/ E.DESCRICAO FROM NOVRA_FIN.ESPECIE_TITULO E"),
            QStringLiteral(" WHERE E.CODIGO_ESPECIE = :CODIGO AND EXISTS (SELECT 1 FROM NOVRA_FIN.ESPECIE_TITULO_USUARIO U"),
            QStringLiteral("  WHERE U.ID_ESPECIE_TITULO = E.SEQUENCIAL_ESPECIE_TITULO AND U.USUARIO = UPPER(TRIM(:USUARIO)))")});
        q->ParamByName(QStringLiteral("CODIGO"))->SetAsString(codigo->AsString().trimmed());
        q->ParamByName(QStringLiteral("USUARIO"))->SetAsString(UsuarioBanco());
        q->Open();
        if (!q->IsEmpty())
            descricao = q->Fields(0)->Value();
    }
    if (!descricao.isValid()) {
        MessageBox(QStringLiteral("Espécie de título não permitida para o usuário! Por favor, verifique!"), QStringLiteral("Informação"),
                   MB_OK | MB_ICONINFORMATION);
        DBEdit15->clear();
        codigo->Clear();
        ds->FieldByName(QStringLiteral("DESCRICAO_ESPECIE_TITULO"))->Clear();
        Abort();
    }
    ds->FieldByName(QStringLiteral("DESCRICAO_ESPECIE_TITULO"))->SetValue(descricao);
}

void TF_Titulo_Pagar_Detalhe::FornecedorExit()
{
    TDataSet *ds = MainTable;
    if (!editando(ds) || ds->FieldByName(QStringLiteral("CODIGO_FORNECEDOR"))->IsNull())
        return;
    auto q = NovaConsulta(QStringLiteral("SELECT /*PRG #4044*/ RAZAO_SOCIAL, CGC, TIPO_PESSOA, ID_ENTIDADE FROM NOVRA_MAT.FORNECEDOR "
                                         "WHERE CODIGO_FORNECEDOR = :CODIGO AND SITUACAO = 'A'"));
    q->ParamByName(QStringLiteral("CODIGO"))->SetValue(ds->FieldByName(QStringLiteral("CODIGO_FORNECEDOR"))->Value());
    q->Open();
    if (q->IsEmpty()) {
        ds->FieldByName(QStringLiteral("RAZAO_SOCIAL_FORNECEDOR"))->Clear();
        return;
    }
    ds->FieldByName(QStringLiteral("RAZAO_SOCIAL_FORNECEDOR"))->SetValue(q->FieldByName(QStringLiteral("RAZAO_SOCIAL"))->Value());
    ds->FieldByName(QStringLiteral("CGC_FORNECEDOR"))->SetValue(q->FieldByName(QStringLiteral("CGC"))->Value());
    ds->FieldByName(QStringLiteral("TIPO_PESSOA_FORNECEDOR"))->SetValue(q->FieldByName(QStringLiteral("TIPO_PESSOA"))->Value());
    TField *entidade = q->FieldByName(QStringLiteral("ID_ENTIDADE"));
    if (!entidade->IsNull() && EntidadeAtiva(entidade->AsFloat()) == 0) {
        MessageBox(QStringLiteral("Atenção! Esse Fornecedor encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! "),
                   QStringLiteral("Erro"), MB_OK | MB_ICONERROR);
        Abort();
    }
}
