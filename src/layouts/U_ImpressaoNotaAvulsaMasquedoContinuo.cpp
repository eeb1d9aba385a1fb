#include "layouts/U_ImpressaoNotaAvulsaMasquedoContinuo.h"

#include "layouts/U_ImpressaoNotaAvulsaMasquedo.h"
#include "layouts/U_ImpressaoNotaSaidaMasquedoContinuo.h"

namespace layout {
namespace {

// The fill of a page that continues: "********" over the two totals rows, the first carrier row
// (name, freight type "*", plate, CNPJ), the second (address, city, state "**", registration)
// and the volumes row (volumes, species, gross and net weight).
std::vector<Mascara> mascaras(int totais1, int totais2, const int (&colTotais)[5], int carro1, const int (&c1)[4], int carro2, const int (&c2)[4],
                              int volumes, const int (&v)[4])
{
    std::vector<Mascara> m;
    for (int c : colTotais)
        m.push_back({totais1, c, 8});
    for (int c : colTotais)
        m.push_back({totais2, c, 8});
    for (int i = 0; i < 4; ++i) {
        m.push_back({carro1, c1[i], i == 1 ? 1 : 8});
        m.push_back({carro2, c2[i], i == 2 ? 2 : 8});
        m.push_back({volumes, v[i], 8});
    }
    return m;
}

}  // namespace

FormularioAvulso FormularioAvulsoMasquedoContinuo()
{
    FormularioAvulso f = FormularioAvulsoDoPapel(FormularioSaidaMasquedoContinuo());
    f.tag = QStringLiteral("7962");
    f.spooler = true;
    f.planta = PlantaAvulsaMasquedo;
    f.marca = {3, 103};
    f.numero = {4, 149};
    f.numeroPe = {85, 149};
    f.fone = {17, 66};
    f.uf = {17, 95};
    f.extenso = {20, 17};
    f.pecasExtenso = 0;
    f.linhaItens = f.linhaCabecalho = 27;
    f.capacidade = 25;
    f.corpo.larguraCod = 8;
    f.corpo.larguraQtd = 8;
    f.corpo.corteClas = 5;
    f.corpo.larguraPeso = 10;
    f.corpo.larguraUnit = 10;
    f.corpo.ipi = 157;
    f.corpo.pedaco = 45;
    f.corpo.pecas = 0;
    f.obsCorpo = {150, 0, 7, 7};
    f.obsGrupo = {145, 0, 14, 14};
    f.colClausulaCif = 11;
    f.transporte[UfTransp] = {65, 127};
    f.transporte[IeTransp] = {65, 130};
    f.larguraPeso = 10;
    f.mascarasLista = mascaras(57, 59, {19, 50, 85, 115, 145}, 63, {3, 99, 107, 133}, 65, {3, 96, 126, 133}, 67, {5, 23, 128, 151});
    f.produtorFixaLinha = true;
    f.produtorSem15 = true;
    f.linhaResumo = 71;
    f.colAdicionaisCorrente = 3;
    f.pedacoAdicionais = 70;
    f.pecasAdicionais = 2;
    f.legendaSemLimite = true;
    return f;
}

}  // namespace layout

void ImpressaoNotaAvulsaMasquedoContinuo(QObject *dono, TRDprint *impressora)
{
    layout::ImprimeNotasAvulsas(dono, impressora, layout::FormularioAvulsoMasquedoContinuo());
}

NOVRA_EXPORT void ex_impressao_nota_avulsa_masquedo_continuo(void *dono, void *impressora)
{
    ImpressaoNotaAvulsaMasquedoContinuo(static_cast<QObject *>(dono), static_cast<TRDprint *>(impressora));
}
